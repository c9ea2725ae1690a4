/*
 * Stores a touch's points in view coordinates and converts them through the director each time a
 * GL location is asked for.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Touch* Touch::create() {
    auto* touch = new Touch();
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, float x, float y) {
    m_id = id;
    m_previous = m_location;
    m_location = Point(x, y);
    // The first call replaces the default previous location, so a new touch starts with a delta of
    // zero.
    if (!m_started) {
        m_started = true;
        m_start = m_location;
        m_previous = m_location;
    }
}

Point Touch::getLocation() const { return Director::getInstance()->convertToGL(m_location); }

Point Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(m_previous); }

Point Touch::getStartLocation() const { return Director::getInstance()->convertToGL(m_start); }

Point Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

} // namespace engine
