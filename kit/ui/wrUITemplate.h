#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace wrenlib {

// One template file: an id (the node type it applies to), an optional parent id, default data
// and default children.
class wrUITemplate : public engine::Object {
public:
    // Null when the file cannot be read as a JSON object or has no string "__id".
    static wrUITemplate* create(const char* path);

    const char* getID() const { return m_id ? m_id->getCString() : nullptr; }
    // Null when the template has no parent.
    const char* getParent() const { return m_parent ? m_parent->getCString() : nullptr; }
    // Borrowed; null when absent.
    engine::Dictionary* getData() const { return m_data; }
    engine::Array* getChildren() const { return m_children; }

    // Fills the template from a decoded file; false without a string "__id".
    bool init(engine::Dictionary* contents);

private:
    engine::Retained<engine::String> m_id;
    engine::Retained<engine::String> m_parent;
    engine::Retained<engine::Dictionary> m_data;
    engine::Retained<engine::Array> m_children;
};

} // namespace wrenlib
