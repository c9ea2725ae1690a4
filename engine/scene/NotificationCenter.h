#pragma once

#include "engine/base/Object.h"
#include "engine/base/Selectors.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named notifications to observers. Observers are borrowed (retained only while called) and must
// remove themselves before they go. Observers added or removed while a notification is posted
// take effect for the next post.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // `sender` filters: when not null, only posts with that very object reach the observer.
    // A second registration of the same target for the same name is ignored.
    void addObserver(Object* target, SEL_CallFuncO selector, const std::string& name, Object* sender);
    void removeObserver(Object* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Object* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Object* object);
    bool hasObservers(const std::string& name) const;

private:
    struct Observer {
        Object* target;
        SEL_CallFuncO selector;
        std::string name;
        Object* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
