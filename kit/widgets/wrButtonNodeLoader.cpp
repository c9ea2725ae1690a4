/*
 * Adds nested state nodes to the plain button's description, each built by the shared UI builder
 * from its own dictionary. The path runs from buildNode through parseData to createNode, passing
 * the owner along for the nested builds.
 */
#include "kit/widgets/wrButtonNodeLoader.h"

#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrButtonDef.h"

namespace wrenlib {

wrButtonNodeLoader* wrButtonNodeLoader::create() {
    auto* loader = new wrButtonNodeLoader();
    loader->autorelease();
    return loader;
}

// Overridden because the inherited version calls the three-argument parseData, which has no owner
// and would leave the state nodes out.
engine::Node* wrButtonNodeLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                            const engine::Size& size) {
    wrButtonDef* def = wrButtonDef::create();
    parseData(data, def, owner, size);
    return wrButton::create(def);
}

void wrButtonNodeLoader::parseData(engine::Dictionary* data, wrButtonDef* def, engine::Object* owner,
                                   const engine::Size& size) {
    wrButtonLoader::parseData(data, def, size);
    def->setNodeNormal(createNode(getDictionary(data, "node_normal"), owner, size));
    def->setNodeSelected(createNode(getDictionary(data, "node_selected"), owner, size));
    def->setNodeDisabled(createNode(getDictionary(data, "node_disabled"), owner, size));
}

engine::Node* wrButtonNodeLoader::createNode(engine::Dictionary* description, engine::Object* owner,
                                             const engine::Size& size) {
    // A null description gives a null node, which the button treats as having none for that state.
    if (description == nullptr) return nullptr;
    return wrUIBuilder::sharedUIBuilder()->buildNode(description, owner, size);
}

} // namespace wrenlib
