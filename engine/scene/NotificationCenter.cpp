/*
 * Keeps a flat list of registrations and calls the matching ones, in order of registration, when a
 * name is posted. Each registration is shared between the list and the copies that running posts
 * work on, and its removed flag tells those copies that it has left the list.
 */
#include "engine/scene/NotificationCenter.h"

#include "engine/base/Retained.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(Object* target, SEL_CallFuncO selector, const std::string& name,
                                     Object* sender) {
    if (!target || !selector) return;
    // Selector and sender are not compared, so a second registration that differs only in these is
    // dropped and the first one stays.
    for (const auto& o : m_observers) {
        if (o->target == target && o->name == name) return;
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{target, selector, name, sender}));
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == m_observers.end()) return;
    (*it)->removed = true;
    m_observers.erase(it);
}

int NotificationCenter::removeAllObservers(Object* target) {
    int removed = 0;
    for (const auto& o : m_observers) {
        if (o->target == target) {
            o->removed = true;
            ++removed;
        }
    }
    std::erase_if(m_observers, [&](const auto& o) { return o->target == target; });
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    // The copy lets callbacks add or remove observers without upsetting this loop; an observer
    // removed by an earlier callback is skipped through its flag.
    const std::vector<std::shared_ptr<Observer>> observers = m_observers;
    for (const auto& o : observers) {
        if (o->removed || o->name != name) continue;
        // A filtered observer misses posts without an object, as null never equals its sender.
        if (o->sender && o->sender != object) continue;
        Retained<Object> keep(o->target);
        (o->target->*(o->selector))(object);
    }
}

bool NotificationCenter::hasObservers(const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const auto& o) { return o->name == name; });
}

} // namespace engine
