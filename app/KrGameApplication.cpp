#include "app/KrGameApplication.h"

#include "app/KrApplication.h"
#include "app/KrGameManager.h"
#include "engine/base/Clock.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSoundManager.h"
#include "game/navigation/KrSplashScene.h"
#include "game/services/KrBuildSettings.h"
#include "kit/services/wrAdMob.h"
#include "kit/services/wrChartboost.h"
#include "kit/services/wrKiipKit.h"
#include "kit/services/wrRateUs.h"

#include <cstdlib>

namespace kerrow {

KrGameApplication::KrGameApplication() {
    wrenlib::wrChartboost::getInstance()->init(KrChartboostAppId, KrChartboostAppSignature);
    wrenlib::wrAdMob::getInstance()->init(KrAdMobUnitId);
    wrenlib::wrKiipKit::getInstance()->init(KrKiipAppKey, KrKiipAppSecret);
}

bool KrGameApplication::applicationDidFinishLaunching() {
    if (m_launched) return true;
    engine::Director* director = engine::Director::getInstance();
    // The surface the host opened (tests may have given the director a view of their own).
    if (engine::GLView* view = engine::GLView::getHostView()) director->setOpenGLView(view);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    if (!KrGameManager::getInstance()->init()) return false;
    m_launched = true;
    srand48(static_cast<long>(engine::Clock::seconds()));
    director->runWithScene(KrSplashScene::create());
    KrSoundManager::getInstance()->playBackgroundMusic(true);
    wrenlib::wrRateUs::getInstance()->appLaunched(false);
    return true;
}

void KrGameApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    KrApplication::getInstance()->applicationDidEnterBackground();
}

void KrGameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    KrApplication::getInstance()->applicationWillEnterForeground();
    wrenlib::wrRateUs::getInstance()->appEnteredForeground(false);
}

void KrGameApplication::applicationWillResignActive() { KrApplication::getInstance()->applicationWillResignActive(); }

void KrGameApplication::applicationDidBecomeActive() { KrApplication::getInstance()->applicationDidBecomeActive(); }

bool KrGameApplication::onBackPressed() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (running == nullptr) return true;
    // A queued replace, push or pop: the running screen is about to leave, so it must not open
    // a dialog or start another change now.
    if (director->getTopScene() != running) return true;
    // During a slide the running scene is the transition, not a screen.
    auto* scene = dynamic_cast<KrScene*>(running);
    return scene != nullptr ? scene->onBackPressed() : true;
}

} // namespace kerrow
