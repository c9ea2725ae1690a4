/*
 * Builds a toggled node whose states are images named in a dictionary. Each file name becomes a
 * sprite through createSprite and goes into the same definition type that other toggled nodes use,
 * so switching works the same way.
 */
#include "kit/widgets/wrToggledSpriteLoader.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrSpriteDef.h"
#include "kit/widgets/wrToggledNode.h"
#include "kit/widgets/wrToggledNodeDef.h"

namespace wrenlib {

wrToggledSpriteLoader* wrToggledSpriteLoader::create() {
    auto* loader = new wrToggledSpriteLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrToggledSpriteLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                               const engine::Size& size) {
    wrToggledNodeDef* def = wrToggledNodeDef::create();
    parseData(data, def, size);
    auto* names = data != nullptr ? engine::objectCast<engine::Array>(data->objectForKey("array_of_filenames")) : nullptr;
    if (names != nullptr) {
        for (engine::Object* element : *names) {
            // A sprite that could not be made is null and is dropped by addNode. With three names
            // and a failing second one, the third image becomes state 1, not 2.
            if (auto* name = engine::objectCast<engine::String>(element)) def->addNode(createSprite(name->getCString()));
        }
    }
    return wrToggledNode::create(def);
}

wrSprite* wrToggledSpriteLoader::createSprite(const char* filename) {
    // A null or empty name returns null without a report; only a name that was tried and failed is
    // reported below.
    if (filename == nullptr || *filename == '\0') return nullptr;
    wrSpriteDef* def = wrSpriteDef::create();
    def->setFilename(filename);
    wrSprite* sprite = wrSprite::create(def);
    if (sprite == nullptr) {
        // The described text is a temporary that lives until this call ends, so its pointer is
        // valid only during the call.
        wrUIBuilder::sharedUIBuilder()->reportProblem(wrSprite::describeMissingImage(filename).c_str());
    }
    return sprite;
}

} // namespace wrenlib
