/*
 * Builds a scaled sprite in two steps: the dictionary fills a description, then the widget is made
 * from it, so the nested content node exists before the sprite measures it.
 */
#include "kit/widgets/wrScaledSpriteLoader.h"

#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrScaledSprite.h"
#include "kit/widgets/wrScaledSpriteDef.h"

namespace wrenlib {

wrScaledSpriteLoader* wrScaledSpriteLoader::create() {
    auto* loader = new wrScaledSpriteLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrScaledSpriteLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                              const engine::Size& size) {
    wrScaledSpriteDef* def = wrScaledSpriteDef::create();
    parseData(data, def, owner, size);
    return wrScaledSprite::create(def);
}

void wrScaledSpriteLoader::parseData(engine::Dictionary* data, wrScaledSpriteDef* def, engine::Object* owner,
                                     const engine::Size& size) {
    wrSpriteLoader::parseData(data, def, size);
    // The description's present value is the fallback, for this axis and the next.
    def->setScaleXEnabled(getBool(data, "scale_x_enabled", def->getScaleXEnabled()));
    def->setScaleYEnabled(getBool(data, "scale_y_enabled", def->getScaleYEnabled()));
    // Without this key a new description has no content node, and wrScaledSprite::create then
    // returns null.
    if (engine::Dictionary* content = getDictionary(data, "content_node")) {
        def->setContentNode(wrUIBuilder::sharedUIBuilder()->buildNode(content, owner, engine::Size(0, 0)));
    }
}

} // namespace wrenlib
