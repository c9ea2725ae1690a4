/*
 * Maps each screen key to the create function of its scene class, building a new scene on every
 * call and keeping none. The factory object holds no state, so callers make a fresh autoreleased
 * one whenever they need a scene.
 */
#include "game/navigation/KrSceneFactory.h"

#include "engine/data/FileUtils.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSplashScene.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGameResultScene.h"
#include "game/play/KrMoveResultScene.h"
#include "game/statistics/KrStatisticsScene.h"

namespace kerrow {

KrSceneFactory* KrSceneFactory::create() {
    auto* factory = new KrSceneFactory();
    factory->autorelease();
    return factory;
}

engine::Scene* KrSceneFactory::getScene(KrSceneKey key) const {
    // A screen's parts (the game's field builds a hundred dots) look up the same files.
    engine::FileUtils::LookupScope lookups;
    switch (key) {
    case KrSceneKeySplash: return KrSplashScene::create();
    case KrSceneKeyMenu: return KrMenuScene::create();
    case KrSceneKeyGame: return KrGameScene::create();
    case KrSceneKeyMoveResult: return KrMoveResultScene::create();
    case KrSceneKeyGameResult: return KrGameResultScene::create();
    case KrSceneKeyStatistics: return KrStatisticsScene::create();
    }
    // Reached by a value outside the enumeration, such as 6 cast to the key type;
    // KrScene::replaceScene passes the null on to the transition.
    return nullptr;
}

} // namespace kerrow
