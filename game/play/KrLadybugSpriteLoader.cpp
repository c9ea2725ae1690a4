/*
 * Turns a dictionary into a ladybug in two steps: parseData copies the values into a temporary
 * KrLadybugSpriteDef, and buildNode creates the sprite from it. File name and both points go in
 * through create, since the sprite cannot be made without them; the rest is applied through
 * setters afterwards.
 */
#include "game/play/KrLadybugSpriteLoader.h"

#include "game/play/KrLadybugSprite.h"
#include "game/play/KrLadybugSpriteDef.h"
#include "kit/ui/wrNodeLoader.h"

namespace kerrow {

using wrenlib::wrNodeLoader;

KrLadybugSpriteLoader* KrLadybugSpriteLoader::create() {
    auto* loader = new KrLadybugSpriteLoader();
    loader->autorelease();
    return loader;
}

void KrLadybugSpriteLoader::parseData(engine::Dictionary* data, KrLadybugSpriteDef* def) {
    // Without the key the name stays empty, which makes KrLadybugSprite::create return null.
    if (const char* fileName = wrNodeLoader::getString(data, "filename")) def->setFileName(fileName);
    const engine::Point start = def->getStartPosition();
    // Each coordinate falls back by itself: a description with only "start_position_x" of 50
    // changes x to 50 and keeps the default y.
    def->setStartPosition({wrNodeLoader::getFloat(data, "start_position_x", start.x),
                           wrNodeLoader::getFloat(data, "start_position_y", start.y)});
    const engine::Point finish = def->getFinishPosition();
    def->setFinishPosition({wrNodeLoader::getFloat(data, "finish_position_x", finish.x),
                            wrNodeLoader::getFloat(data, "finish_position_y", finish.y)});
    def->setAngle(wrNodeLoader::getFloat(data, "angle", def->getAngle()));
    def->setVelocityShow(wrNodeLoader::getFloat(data, "velocity_show", def->getVelocityShow()));
    def->setVelocityHide(wrNodeLoader::getFloat(data, "velocity_hide", def->getVelocityHide()));
    def->setDistanceToHide(wrNodeLoader::getFloat(data, "distance_to_hide", def->getDistanceToHide()));
    def->setScale(wrNodeLoader::getFloat(data, "scale", def->getScale()));
}

engine::Node* KrLadybugSpriteLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                               const engine::Size& size) {
    KrLadybugSpriteDef* def = KrLadybugSpriteDef::create();
    parseData(data, def);
    KrLadybugSprite* ladybug =
        KrLadybugSprite::create(def->getFileName().c_str(), def->getStartPosition(), def->getFinishPosition());
    if (ladybug == nullptr) return nullptr;
    // init has already turned the sprite for an angle of 0; this call works out the rotation again
    // with the angle described.
    ladybug->setAngle(def->getAngle());
    ladybug->setVelocityShow(def->getVelocityShow());
    ladybug->setVelocityHide(def->getVelocityHide());
    ladybug->setDistanceToHide(def->getDistanceToHide());
    ladybug->setScale(def->getScale());
    return ladybug;
}

} // namespace kerrow
