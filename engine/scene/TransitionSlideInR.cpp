/*
 * Moves two scenes left together by one window width, so the incoming one replaces the outgoing
 * one on screen. Entering starts both scenes through the base class, then sets the start position,
 * then runs one eased move on each. The outgoing scene's sequence ends by calling finish(), which
 * begins the hand-over.
 */
#include "engine/scene/TransitionSlideInR.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    auto* transition = new TransitionSlideInR();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionSlideInR::initScenes() {
    // With a window 480 wide the scene starts at x = 480, and the move by -480 ends it at 0.
    m_inScene->setPosition(Director::getInstance()->getWinSize().width, 0);
}

ActionInterval* TransitionSlideInR::action() {
    return MoveBy::create(m_duration, Point(-Director::getInstance()->getWinSize().width, 0));
}

ActionInterval* TransitionSlideInR::easeActionWithAction(ActionInterval* action) {
    return EaseOut::create(action, 2.0f);
}

void TransitionSlideInR::onEnter() {
    TransitionScene::onEnter();
    initScenes();
    ActionInterval* in = easeActionWithAction(action());
    ActionInterval* out = easeActionWithAction(action());
    m_inScene->runAction(in);
    m_outScene->runAction(Sequence::create(out, CallFunc::create(this, callfunc_selector(TransitionScene::finish)),
                                           nullptr));
}

} // namespace engine
