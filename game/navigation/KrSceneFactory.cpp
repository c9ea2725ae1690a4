#include "game/navigation/KrSceneFactory.h"

#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSplashScene.h"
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
    switch (key) {
    case KrSceneKeySplash: return KrSplashScene::create();
    case KrSceneKeyMenu: return KrMenuScene::create();
    case KrSceneKeyMoveResult: return KrMoveResultScene::create();
    case KrSceneKeyGameResult: return KrGameResultScene::create();
    // The game screen is not part of the game yet: the factory answers null for it, which the
    // director ignores.
    case KrSceneKeyGame: return nullptr;
    case KrSceneKeyStatistics: return KrStatisticsScene::create();
    }
    return nullptr;
}

} // namespace kerrow
