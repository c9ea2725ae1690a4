/*
 * Makes share items that are already autoreleased, so a caller that keeps one must retain it.
 */
#include "kit/services/wrFacebookShareItem.h"

namespace wrenlib {

wrFacebookShareItem* wrFacebookShareItem::create() {
    auto* item = new wrFacebookShareItem();
    item->autorelease();
    return item;
}

} // namespace wrenlib
