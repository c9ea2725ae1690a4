/*
 * Turns a dictionary into a sprite in two steps: the keys fill a wrSpriteDef, then
 * wrSprite::create builds the widget from it. A sprite that cannot be made comes back as null,
 * with the reason reported to the shared UI builder.
 */
#include "kit/widgets/wrSpriteLoader.h"

#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrSpriteDef.h"

namespace wrenlib {

wrSpriteLoader* wrSpriteLoader::create() {
    auto* loader = new wrSpriteLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrSpriteLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrSpriteDef* def = wrSpriteDef::create();
    parseData(data, def, size);
    wrSprite* sprite = wrSprite::create(def);
    if (sprite == nullptr) {
        engine::String* name = def->getFilename();
        // Two causes are told apart: a missing or empty name, and a name that leads to no image.
        // The null test comes first because the name is dereferenced after it.
        wrUIBuilder::sharedUIBuilder()->reportProblem(
            name == nullptr || name->getString().empty() ? "it has no \"filename\""
                                                         : wrSprite::describeMissingImage(name->getCString()).c_str());
    }
    return sprite;
}

void wrSpriteLoader::parseData(engine::Dictionary* data, wrSpriteDef* def, const engine::Size& size) {
    wrNodeLoader::parseData(data, def, size);
    def->setFilename(getString(data, "filename"));
    // The flag already in the description is passed as the fallback, here and for flip_y.
    def->setFlipX(getBool(data, "flip_x", def->getFlipX()));
    def->setFlipY(getBool(data, "flip_y", def->getFlipY()));
}

} // namespace wrenlib
