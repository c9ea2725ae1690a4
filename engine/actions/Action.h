#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

// Something that changes a node over time. An action runs on one target at a time: the
// ActionManager calls startWithTarget when it is added, step(dt) every frame and stop() once it is
// done or removed. The target is borrowed (the target owns its actions through the manager,
// which drops them when the node is cleaned up or destroyed).
class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    // Begins a run on the target (a new run of a finished or stopped action starts afresh).
    virtual void startWithTarget(Node* target);
    // Ends the run; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    // One frame; dt in seconds.
    virtual void step(float dt);
    // Applies the state at fraction t of the action (0 = start, 1 = end).
    void update(float t) override;

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    // The node the action was started on (also kept for the parts of a composed action).
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    int m_tag = kInvalidTag;
};

} // namespace engine
