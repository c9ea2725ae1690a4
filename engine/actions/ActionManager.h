#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes. Each target has its list of actions (run in the order they were
// added) and a paused flag. The manager retains the actions; it does not retain the targets
// between frames (a node removes its actions when it is cleaned up or destroyed), but holds each
// target while stepping its actions, so a callback may remove the node, its parent or its
// actions. Actions added during update are first stepped by the next update; removing an action
// calls its stop().
class ActionManager : public Object {
public:
    static ActionManager* create();

    // Starts the action on the target (startWithTarget). `paused` applies when the target has no
    // pause state yet; a target that is already paused or resumed keeps its state.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    // Removes the target's actions; a pause of the target stays in force.
    void removeAllActionsFromTarget(Object* target);
    // Forgets the target altogether (actions and pause state); for a node that goes away.
    void removeTarget(Object* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Object* target);
    Action* getActionByTag(int tag, Object* target) const;
    unsigned numberOfRunningActionsInTarget(Object* target) const;

    // A paused target keeps its actions but they do not advance. The state is kept for a target
    // without actions too (an action added later waits), until it is resumed or removed.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // Steps every action of every target that is not paused; dt in seconds.
    void update(float dt) override;

    ActionManager();
    ~ActionManager() override;

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Retained<Action>> actions; // empty slots are actions removed during update
        bool paused = false;
        bool dead = false; // removed while updating; dropped when the update ends
    };

    Entry* find(Object* target) const;
    Entry* findOrAdd(Node* target, bool paused);
    void removeSlot(Entry* entry, std::size_t index);
    void removeAt(Entry* entry, std::size_t index);
    void dropIfUnused(Entry* entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries; // in order of first use
    std::unordered_map<const Object*, Entry*> m_byTarget;
    int m_busy = 0; // while above 0, emptied slots and dead entries stay in place
};

} // namespace engine
