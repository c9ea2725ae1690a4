#include "game/navigation/KrSplashScene.h"

#include "engine/scene/Director.h"

namespace kerrow {

KrSplashScene* KrSplashScene::create() {
    auto* scene = new KrSplashScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void KrSplashScene::setupView() {
    wrBaseScene::setupView();
    addDescription("splash_scene/splash_scene.json");
}

void KrSplashScene::onEnter() {
    KrScene::onEnter();
    schedule(schedule_selector(KrSplashScene::update), kShowDuration);
}

void KrSplashScene::update(float /*dt*/) {
    unschedule(schedule_selector(KrSplashScene::update));
    // Already leaving (the back key went to the menu and the slide still runs): the menu is on
    // its way, a second change would slide it in again.
    if (engine::Director::getInstance()->getRunningScene() != this) return;
    replaceScene(KrSceneKeyMenu);
}

} // namespace kerrow
