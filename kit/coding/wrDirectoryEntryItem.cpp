/*
 * Makes autoreleased items pairing a name with a file type; the retaining member keeps the name
 * string alive as long as the item.
 */
#include "kit/coding/wrDirectoryEntryItem.h"

namespace wrenlib {

wrDirectoryEntryItem* wrDirectoryEntryItem::create(std::string_view name, wrFileType type) {
    auto* item = new wrDirectoryEntryItem();
    if (!item->init(name, type)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool wrDirectoryEntryItem::init(std::string_view name, wrFileType type) {
    m_name = engine::String::create(name);
    m_type = type;
    return true;
}

} // namespace wrenlib
