#pragma once

#include "engine/base/Array.h"
#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "kit/ui/wrLockableProtocol.h"

#include <string>

namespace engine {
class Touch;
}

namespace kerrow {

// A decorative ladybug. When its screen's entering transition has finished it walks from the
// start point to the finish point; a finger at most "distance to hide" from the finish point
// sends it back to the start, and it comes again one second after the last touch event that had
// no finger near. It sees every touch first and never swallows one. Points are in the parent's
// space, speeds in points per second, angles in degrees.
class KrLadybugSprite : public engine::Layer, public wrenlib::wrLockableProtocol {
public:
    enum State {
        kStateShown = 0,  // at the finish point
        kStateComing = 1, // moving to the finish point
        kStateGoing = 2,  // moving to the start point
        kStateHidden = 3, // at the start point
    };

    // The picture is an engine sprite file; null when it cannot be loaded. Autoreleased.
    static KrLadybugSprite* create(const char* fileName, const engine::Point& start, const engine::Point& finish);

    virtual float getAngle() const { return m_angle; }
    virtual float getVelocityShow() const { return m_velocityShow; }
    virtual void setVelocityShow(float velocity) { m_velocityShow = velocity; }
    virtual float getVelocityHide() const { return m_velocityHide; }
    virtual void setVelocityHide(float velocity) { m_velocityHide = velocity; }
    virtual float getDistanceToHide() const { return m_distanceToHide; }
    virtual void setDistanceToHide(float distance) { m_distanceToHide = distance; }
    // Pauses (resumes) the ladybug's timers and movement.
    void lock() override;
    void unlock() override;
    using engine::Layer::init;
    virtual bool init(const char* fileName, const engine::Point& start, const engine::Point& finish);

    // The rotation becomes the direction of travel (start to finish) for a picture drawn facing
    // up, plus `angle`.
    void setAngle(float angle);
    // From going or hidden: walks to the finish point at the show speed. The timer form is the
    // delayed return.
    void showLadybug();
    void showLadybug(float dt);
    // From shown or coming: logs "end_screen_ladybug_tapped", plays one of the two
    // "bug_movement_hide" sounds and runs to the start point at the hide speed.
    void hideLadybug();
    // Whether the touch is at most the distance to hide from the finish point.
    bool testTouch(engine::Touch* touch) const;
    // Any near touch sends the ladybug away; otherwise its return is (re)scheduled one second on.
    void testToHide(engine::Array* touches);

    int getState() const { return m_state; }
    const engine::Point& getStartPoint() const { return m_start; }
    const engine::Point& getFinishPoint() const { return m_finish; }
    // The touches being followed (borrowed).
    engine::Array* getTouches() const { return m_touches.get(); }

    void onEnterTransitionDidFinish() override;
    // Off stage it hears no touch end: the touches it follows are forgotten.
    void onExit() override;
    // Single touches with the highest priority there is, never swallowed.
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    // " state=shown|coming|going|hidden".
    void appendDumpFields(std::string& line) const override;

protected:
    KrLadybugSprite() = default;

private:
    void moveTo(const engine::Point& target, float velocity, void (KrLadybugSprite::*arrived)());
    void onShown();
    void onHidden();
    void forgetTouch(engine::Touch* touch);
    bool isVisibleUpToRoot() const;

    int m_state = kStateHidden;
    engine::Retained<engine::Array> m_touches;
    engine::Point m_start;
    engine::Point m_finish;
    float m_angle = 0.0f;
    float m_velocityShow = 100.0f;
    float m_velocityHide = 100.0f;
    float m_distanceToHide = 1000.0f;
};

} // namespace kerrow
