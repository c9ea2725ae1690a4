/*
 * Builds a button in two steps, filling a description from the data and then creating the button
 * from it; a subclass can change what is filled in by overriding parseData.
 */
#include "kit/widgets/wrButtonLoader.h"

#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrButtonDef.h"

namespace wrenlib {

wrButtonLoader* wrButtonLoader::create() {
    auto* loader = new wrButtonLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrButtonLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrButtonDef* def = wrButtonDef::create();
    parseData(data, def, size);
    return wrButton::create(def);
}

void wrButtonLoader::parseData(engine::Dictionary* data, wrButtonDef* def, const engine::Size& size) {
    wrNodeLoader::parseData(data, def, size);
    // Without the key the description keeps its own default, enabled.
    def->setEnabled(getBool(data, "enabled", def->getEnabled()));
}

} // namespace wrenlib
