/*
 * Tries each index from 0 up once; a dot that cannot be made is left out, so the array may come
 * back shorter than asked.
 */
#include "game/play/KrDotNodeFactory.h"

#include "engine/base/Array.h"
#include "game/play/KrDotNode.h"

namespace kerrow {

KrDotNodeFactory* KrDotNodeFactory::create() {
    auto* factory = new KrDotNodeFactory();
    factory->autorelease();
    return factory;
}

engine::Array* KrDotNodeFactory::getDotsArray(int count) const {
    engine::Array* dots = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        if (KrDotNode* dot = KrDotNode::create(i)) dots->addObject(dot);
    }
    return dots;
}

} // namespace kerrow
