/*
 * Moves a node's opacity in a straight line between two levels kept as floats. FadeTo reads the
 * start level when it is started and writes a blended level on each update; FadeIn and FadeOut
 * reuse both and replace only the start level. Each create returns null when the duration is
 * negative or NaN.
 */
#include "engine/actions/ActionFade.h"

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    auto* action = new FadeTo();
    if (!action->initWithDuration(seconds, opacity)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float seconds, std::uint8_t opacity) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(target)) m_from = rgba->getOpacity();
}

void FadeTo::update(float t) {
    auto* rgba = dynamic_cast<RGBAProtocol*>(m_target);
    if (!rgba) return;
    // The end value is used as it is at t = 1. From 255 to 0, t = 0.25 gives 255 - 63.75 = 191.25,
    // rounded to 191.
    const float value = t >= 1 ? m_to : m_from + (m_to - m_from) * t;
    rgba->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    if (!action->initWithDuration(seconds, 255)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Set after the base call, which stores the node's current opacity here.
    m_from = 0;
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    if (!action->initWithDuration(seconds, 0)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 255;
}

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

} // namespace engine
