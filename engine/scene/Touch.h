#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"

namespace engine {

// One finger on the screen. The GL view keeps one Touch per finger from its first contact to its
// end and updates it as the finger moves. Locations "in view" are in points with the origin at
// the top left, y down; the others are in GL coordinates (origin bottom left, y up) through the
// director.
class Touch : public Object {
public:
    static Touch* create();

    int getID() const { return m_id; }
    // Records a new location in view coordinates (points); the first call also sets the start
    // and previous locations.
    void setTouchInfo(int id, float x, float y);

    Point getLocationInView() const { return m_location; }
    Point getPreviousLocationInView() const { return m_previous; }
    Point getStartLocationInView() const { return m_start; }

    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getStartLocation() const;
    // Movement since the previous location, in GL coordinates.
    Point getDelta() const;

    Touch() = default;

private:
    int m_id = 0;
    bool m_started = false;
    Point m_location;
    Point m_previous;
    Point m_start;
};

} // namespace engine
