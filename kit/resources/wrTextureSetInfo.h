#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace wrenlib {

// The declaration of one texture set: its name and the image file names it groups (as the
// engine's texture cache accepts them, resolved through the search paths).
class wrTextureSetInfo : public engine::Object {
public:
    // The file names are copied into a new array (empty when none is given); only boxed strings
    // are taken.
    static wrTextureSetInfo* create(engine::String* name, engine::Array* filenames);
    bool init(engine::String* name, engine::Array* filenames);

    // Null when the set has no name.
    const char* getKey() const { return m_key ? m_key->getCString() : nullptr; }
    // Boxed strings, in declaration order.
    engine::Array* getFilenames() const { return m_filenames; }
    // Exact text comparison against the file names.
    bool containsTexture(const char* name) const;

private:
    engine::Retained<engine::String> m_key;
    engine::Retained<engine::Array> m_filenames;
};

}  // namespace wrenlib
