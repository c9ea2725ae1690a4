#include "engine/scene/TransitionScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {
void resetScene(Scene* scene) {
    scene->setVisible(true);
    scene->setPosition(Point(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->setSkewX(0.0f);
    scene->setSkewY(0.0f);
}
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    Director* director = Director::getInstance();
    if (scene == director->getRunningScene()) return false;
    m_duration = duration;
    m_inScene = scene;
    m_outScene = director->getRunningScene();
    if (!m_outScene) {
        m_outScene = Scene::create();
        if (!m_outScene) return false;
    }
    sceneOrder();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    // Whether the scene change that started us drops the outgoing scene (replace) or keeps it (push).
    m_isSendCleanupToScene = director->isSendCleanupToScene();
    director->getTouchDispatcher()->setDispatchEvents(false);
    // A stand-in outgoing scene (nothing ran before) must be on stage to run its actions.
    if (!m_outScene->isRunning()) m_outScene->onEnter();
    m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (m_outScene->isRunning()) m_outScene->onExit();
    if (m_handedOver) {
        // The incoming scene stays on stage: it becomes the running scene.
        m_inScene->onEnterTransitionDidFinish();
    } else if (m_inScene->isRunning()) {
        // Cut short (another scene change came first): the incoming scene goes too.
        m_inScene->onExitTransitionDidStart();
        m_inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_isSendCleanupToScene) m_outScene->cleanup();
    if (!m_handedOver) m_inScene->cleanup();
}

void TransitionScene::draw() {
    Scene::draw();
    const AffineTransform& toWorld = getDrawTransform();
    if (isInSceneOnTop()) {
        m_outScene->visit(toWorld);
        m_inScene->visit(toWorld);
    } else {
        m_inScene->visit(toWorld);
        m_outScene->visit(toWorld);
    }
}

void TransitionScene::finish() {
    resetScene(m_inScene);
    resetScene(m_outScene);
    m_outScene->setVisible(false);
    schedule(schedule_selector(TransitionScene::setNewScene), 0.0f);
}

void TransitionScene::setNewScene(float) {
    unschedule(schedule_selector(TransitionScene::setNewScene));
    Director* director = Director::getInstance();
    // A scene change asked for since this transition started (another transition, for one)
    // wins: then this one neither replaces it nor switches touches back on.
    if (director->getTopScene() != this) return;
    m_handedOver = true;
    director->replaceScene(m_inScene);
    director->getTouchDispatcher()->setDispatchEvents(true);
    m_outScene->setVisible(true);
}

void TransitionScene::hideOutShowIn() {
    m_inScene->setVisible(true);
    m_outScene->setVisible(false);
}

} // namespace engine
