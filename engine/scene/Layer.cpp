/*
 * Gives a scene node its touch registration and window-sized geometry. Setters store the touch
 * settings and reach the dispatcher only while the layer is on stage; entering registers an
 * enabled layer and leaving unregisters it, so the setting survives being off stage.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position places the lower left corner while rotation and scale work about the middle: a
    // 480 by 320 window puts the anchor at (240, 160).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterFromTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        // The virtual registration call leaves the flag alone, so each caller sets it.
        m_registered = true;
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    if (m_registered) {
        // The dispatcher receives priority and swallow flag at registration, so a change means
        // registering anew; unregistering clears the flag.
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
        m_registered = true;
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == m_swallowsTouches) return;
    m_swallowsTouches = swallows;
    if (m_registered) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
        m_registered = true;
    }
}

void Layer::onEnter() {
    if (m_touchEnabled && !m_registered) {
        registerWithTouchDispatcher();
        m_registered = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (m_registered) unregisterFromTouchDispatcher();
    Node::onExit();
}

} // namespace engine
