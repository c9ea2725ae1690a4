/*
 * Keeps one live Entry per target and steps its actions once per update. m_entries owns the
 * entries and sets the stepping order, while m_byTarget finds the live one for a target. Callbacks
 * may add or remove actions in the middle of a loop, so removal only empties slots and marks
 * entries dead while m_busy is above 0. The outermost call that brings m_busy back to 0 runs
 * compact, which does the erasing; indexes and Entry pointers therefore hold inside such a loop.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Nothing is stopped here: the targets may be gone already.
    m_byTarget.clear();
    m_entries.clear();
}

ActionManager::Entry* ActionManager::find(Object* target) const {
    if (!target) return nullptr;
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

ActionManager::Entry* ActionManager::findOrAdd(Node* target, bool paused) {
    if (Entry* entry = find(target)) return entry;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->paused = paused;
    Entry* raw = entry.get();
    m_entries.push_back(std::move(entry));
    m_byTarget[target] = raw;
    return raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = findOrAdd(target, paused);
    for (const auto& slot : entry->actions) {
        if (slot.get() == action) return; // already running here
    }
    // Stored first, so the list already holds the action when startWithTarget runs.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry* entry, std::size_t index) {
    // The slot is emptied before stop() so that a stop that removes more actions sees it gone.
    Retained<Action> action = std::move(entry->actions[index]);
    entry->actions[index].reset();
    if (action) action->stop();
}

void ActionManager::removeAt(Entry* entry, std::size_t index) {
    // Keeps the entry allocated through stop(), which may itself remove the target's other actions
    // and mark the entry dead.
    ++m_busy;
    removeSlot(entry, index);
    dropIfUnused(entry);
    if (--m_busy == 0) compact();
}

void ActionManager::dropIfUnused(Entry* entry) {
    // A paused entry counts as used even without actions, because its flag would be lost with it.
    const bool unused = entry->paused == false &&
                        std::none_of(entry->actions.begin(), entry->actions.end(),
                                     [](const Retained<Action>& a) { return bool(a); });
    if (!unused || entry->dead) return;
    entry->dead = true;
    // Unlisted at once, so an action added for this target before compact runs gets a new entry
    // instead of this dead one.
    m_byTarget.erase(entry->target);
    // Outside a loop the entry is freed here, so callers must not touch it after dropIfUnused
    // returns.
    if (!m_busy) compact();
}

void ActionManager::compact() {
    for (auto& entry : m_entries) {
        auto& actions = entry->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [](const Retained<Action>& a) { return !a; }),
                      actions.end());
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                    m_entries.end());
}

void ActionManager::removeAllActionsFromTarget(Object* target) {
    Entry* entry = find(target);
    if (!entry) return;
    ++m_busy;
    // Fixed before the loop: an action that some stop() adds here is kept.
    const std::size_t count = entry->actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entry->actions[i]) removeSlot(entry, i);
    }
    dropIfUnused(entry);
    if (--m_busy == 0) compact();
}

void ActionManager::removeTarget(Object* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // Cleared first, or dropIfUnused would keep the entry for its pause.
    entry->paused = false;
    removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActions() {
    // Copied first because stop() may add entries to m_entries; a target forgotten meanwhile is
    // just not found.
    std::vector<Object*> targets;
    for (const auto& entry : m_entries) {
        if (!entry->dead) targets.push_back(entry->target);
    }
    for (Object* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            removeAt(entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Object* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(entry, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Object* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Object* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<unsigned>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                               [](const Retained<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Object* target) {
    auto* node = objectCast<Node>(target);
    if (!node) return;
    findOrAdd(node, true)->paused = true;
}

void ActionManager::resumeTarget(Object* target) {
    Entry* entry = find(target);
    if (!entry) return;
    entry->paused = false;
    dropIfUnused(entry);
}

bool ActionManager::isTargetPaused(Object* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    ++m_busy;
    // Entries added by callbacks land past this count and wait for the next update. The vector may
    // reallocate then, but each Entry is a separate allocation and stays put.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = m_entries[e].get();
        if (entry->dead || entry->paused) continue;
        Retained<Node> holdTarget(entry->target);
        const std::size_t actionCount = entry->actions.size();
        // Dead and paused are checked again before each action, so a callback that pauses the
        // target also holds back its remaining actions in this frame.
        for (std::size_t i = 0; i < actionCount && !entry->dead && !entry->paused; ++i) {
            Retained<Action> action = entry->actions[i];
            if (!action) continue;
            action->step(dt);
            // The step may have removed the action (or the whole target); then it is not ours.
            if (entry->actions[i].get() == action.get() && action->isDone()) {
                // Emptied before stop(), as in removeSlot, so that stop() cannot lead to a second
                // stop of the same action.
                entry->actions[i].reset();
                action->stop();
            }
        }
        dropIfUnused(entry);
    }
    if (--m_busy == 0) compact();
}

} // namespace engine
