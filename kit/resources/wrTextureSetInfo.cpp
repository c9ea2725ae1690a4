/*
 * Holds a set's name and a filtered copy of its file names. Loading code casts the elements to
 * strings without checking, and relies on the filter in init() for that.
 */
#include "kit/resources/wrTextureSetInfo.h"

#include <cstring>

namespace wrenlib {

wrTextureSetInfo* wrTextureSetInfo::create(engine::String* name, engine::Array* filenames) {
    auto* info = new wrTextureSetInfo();
    if (!info->init(name, filenames)) {
        delete info;
        return nullptr;
    }
    info->autorelease();
    return info;
}

bool wrTextureSetInfo::init(engine::String* name, engine::Array* filenames) {
    m_key = name;
    m_filenames = engine::Array::create();
    if (filenames != nullptr) {
        for (engine::Object* element : *filenames) {
            // A list of "a.png" and the number 3 keeps just "a.png".
            if (engine::objectCast<engine::String>(element) != nullptr) m_filenames->addObject(element);
        }
    }
    return true;
}

// The whole text must match: "a.png" is not found when the set lists "ui/a.png".
bool wrTextureSetInfo::containsTexture(const char* name) const {
    if (name == nullptr) return false;
    for (engine::Object* element : *m_filenames) {
        if (static_cast<engine::String*>(element)->getString() == name) return true;
    }
    return false;
}

}  // namespace wrenlib
