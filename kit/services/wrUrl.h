#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace wrenlib {

// A link the host opens (in the store or the browser).
class wrUrl : public engine::Object {
public:
    // Null for a null or empty text.
    static wrUrl* create(const char* url);
    bool init(const char* url);

    engine::String* getString() const { return m_url.get(); }
    // Hands the link to the host's wrUrl.openUrl.
    void open();

private:
    engine::Retained<engine::String> m_url;
};

} // namespace wrenlib
