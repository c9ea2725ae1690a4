/*
 * Fills a button description with sprites made from image names. Only parseData is overridden: the
 * inherited buildNode calls it virtually and creates the button from the result.
 */
#include "kit/widgets/wrButtonSpriteLoader.h"

#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrSpriteDef.h"

namespace wrenlib {

wrButtonSpriteLoader* wrButtonSpriteLoader::create() {
    auto* loader = new wrButtonSpriteLoader();
    loader->autorelease();
    return loader;
}

void wrButtonSpriteLoader::parseData(engine::Dictionary* data, wrButtonDef* def, const engine::Size& size) {
    wrButtonLoader::parseData(data, def, size);
    def->setNodeNormal(createSprite(getString(data, "filename_normal")));
    def->setNodeSelected(createSprite(getString(data, "filename_selected")));
    def->setNodeDisabled(createSprite(getString(data, "filename_disabled")));
}

wrSprite* wrButtonSpriteLoader::createSprite(const char* filename) {
    if (filename == nullptr || *filename == '\0') return nullptr;
    wrSpriteDef* def = wrSpriteDef::create();
    def->setFilename(filename);
    wrSprite* sprite = wrSprite::create(def);
    // Only a name that was given but yields no sprite is reported; the description is still
    // filled, and a missing selected or disabled image falls back to the normal one.
    if (sprite == nullptr) {
        wrUIBuilder::sharedUIBuilder()->reportProblem(wrSprite::describeMissingImage(filename).c_str());
    }
    return sprite;
}

} // namespace wrenlib
