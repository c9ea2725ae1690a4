/*
 * Turns one decoded JSON file into a template object: create reads the file and hands its
 * dictionary to init, which keeps the parts under retained references.
 */
#include "kit/ui/wrUITemplate.h"

#include "kit/coding/wrKeyedArchiver.h"

namespace wrenlib {

wrUITemplate* wrUITemplate::create(const char* path) {
    if (path == nullptr) return nullptr;
    auto* contents =
        engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path));
    if (contents == nullptr) return nullptr;
    auto* item = new wrUITemplate();
    if (!item->init(contents)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool wrUITemplate::init(engine::Dictionary* contents) {
    // A value of another type counts as absent: an id that is not a string fails the load, while
    // the other parts just stay null.
    auto* id = engine::objectCast<engine::String>(contents ? contents->objectForKey("__id") : nullptr);
    if (id == nullptr) return false;
    m_id = id;
    m_parent = engine::objectCast<engine::String>(contents->objectForKey("__parent"));
    m_data = engine::objectCast<engine::Dictionary>(contents->objectForKey("__data"));
    m_children = engine::objectCast<engine::Array>(contents->objectForKey("__children"));
    return true;
}

} // namespace wrenlib
