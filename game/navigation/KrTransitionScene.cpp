/*
 * Slides two scenes left together, one in from the right edge and one out, and then settles the
 * incoming one at the visible origin. On entering, initScenes moves the incoming scene aside
 * first, and the relative moves from action() then bring it back to where it was.
 */
#include "game/navigation/KrTransitionScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"

namespace kerrow {

namespace {

// Half a point of overlap, so no seam shows between the two scenes while they slide.
constexpr float kEdgeOverlap = 0.5f;

} // namespace

KrTransitionScene* KrTransitionScene::create(float duration, engine::Scene* scene) {
    auto* transition = new KrTransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        // Deleted directly, as the object has not been autoreleased yet and nobody else has been
        // given it.
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void KrTransitionScene::sceneOrder() { m_isInSceneOnTop = false; }

void KrTransitionScene::initScenes() {
    const float width = m_inScene->getContentSize().width;
    const engine::Point at = m_inScene->getPosition();
    // With a width of 320 and a start at x 0, the scene waits at 319.5 and the move of -319.5
    // returns it to 0. This offset and the one in action() must stay equal.
    m_inScene->setPosition(engine::Point(at.x + width - kEdgeOverlap, at.y));
}

engine::ActionInterval* KrTransitionScene::action() {
    const float width = m_inScene->getContentSize().width;
    return engine::MoveBy::create(m_duration, engine::Point(-(width - kEdgeOverlap), 0));
}

engine::ActionInterval* KrTransitionScene::easeActionWithAction(engine::ActionInterval* action) {
    return engine::EaseOut::create(action, 2.0f);
}

void KrTransitionScene::onEnter() {
    engine::TransitionScene::onEnter();
    initScenes();
    // Each scene gets its own action object, because a running action keeps the state of a single
    // target; equal distance, duration and easing keep the overlap constant throughout the slide.
    engine::ActionInterval* in = easeActionWithAction(action());
    engine::ActionInterval* out = easeActionWithAction(action());
    m_inScene->runAction(in);
    // Only the outgoing scene's sequence carries the ending, so it runs once; fixPosition comes
    // after finish so that its position is the last one set here.
    m_outScene->runAction(engine::Sequence::create(
        out, engine::CallFunc::create(this, callfunc_selector(engine::TransitionScene::finish)),
        engine::CallFunc::create(this, callfunc_selector(KrTransitionScene::fixPosition)), nullptr));
}

void KrTransitionScene::fixPosition() { m_inScene->setPosition(engine::Director::getInstance()->getVisibleOrigin()); }

} // namespace kerrow
