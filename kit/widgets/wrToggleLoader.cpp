/*
 * Builds a toggle and its nested buttons from a dictionary. The definition is filled first, the
 * buttons in array order, and the toggle is then created from it. No handler is set here, so
 * clicks have no effect until the toggle gets a target and a selector.
 */
#include "kit/widgets/wrToggleLoader.h"

#include "engine/base/Array.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrToggle.h"
#include "kit/widgets/wrToggleDef.h"

namespace wrenlib {

wrToggleLoader* wrToggleLoader::create() {
    auto* loader = new wrToggleLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrToggleLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrToggleDef* def = wrToggleDef::create();
    parseData(data, def, owner, size);
    return wrToggle::create(def);
}

void wrToggleLoader::parseData(engine::Dictionary* data, wrToggleDef* def, engine::Object* owner,
                               const engine::Size& size) {
    // The qualified name is needed because the four-argument parseData of this class hides the
    // inherited one.
    wrNodeLoader::parseData(data, def, size);
    def->setEnabled(getBool(data, "enabled", def->getEnabled()));
    auto* descriptions = data != nullptr ? engine::objectCast<engine::Array>(data->objectForKey("array_of_buttons")) : nullptr;
    // Without a usable array the definition has no buttons, and the toggle is still created.
    if (descriptions == nullptr) return;
    for (engine::Object* element : *descriptions) {
        auto* description = engine::objectCast<engine::Dictionary>(element);
        if (description == nullptr) continue;
        engine::Node* node = wrUIBuilder::sharedUIBuilder()->buildNode(description, owner, engine::Size(0, 0));
        // A node that is not a button casts to null and is ignored by addButton, so later states
        // move down: if the second of three descriptions fails, the third becomes state 1.
        def->addButton(dynamic_cast<wrButton*>(node));
    }
}

} // namespace wrenlib
