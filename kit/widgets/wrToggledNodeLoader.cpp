/*
 * Builds a toggled node from a dictionary: common keys first, then one child per nested
 * description, then the node itself from the filled definition.
 */
#include "kit/widgets/wrToggledNodeLoader.h"

#include "engine/base/Array.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrToggledNode.h"
#include "kit/widgets/wrToggledNodeDef.h"

namespace wrenlib {

wrToggledNodeLoader* wrToggledNodeLoader::create() {
    auto* loader = new wrToggledNodeLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrToggledNodeLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                             const engine::Size& size) {
    wrToggledNodeDef* def = wrToggledNodeDef::create();
    parseData(data, def, size);
    // A missing or unsuitable entry gives null, and the result is a toggled node with no states.
    auto* descriptions = data != nullptr ? engine::objectCast<engine::Array>(data->objectForKey("array_of_nodes")) : nullptr;
    if (descriptions != nullptr) {
        for (engine::Object* element : *descriptions) {
            auto* description = engine::objectCast<engine::Dictionary>(element);
            if (description == nullptr) continue;
            // A description that builds nothing adds no state, so the ones after it get lower
            // numbers than their places in the array.
            def->addNode(wrUIBuilder::sharedUIBuilder()->buildNode(description, owner, size));
        }
    }
    return wrToggledNode::create(def);
}

} // namespace wrenlib
