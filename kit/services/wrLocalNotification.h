#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace wrenlib {

// One reminder for the operating system to show later: the localisation keys of its title and
// message and its delay in seconds. The host's wrLocalNotification schedules and cancels it by id.
class wrLocalNotification : public engine::Object {
public:
    static wrLocalNotification* create();

    // Localisation keys (retained; null when unset).
    virtual engine::String* getTitle() const { return m_title.get(); }
    virtual void setTitle(engine::String* title) { m_title = title; }
    virtual engine::String* getMessage() const { return m_message.get(); }
    virtual void setMessage(engine::String* message) { m_message = message; }
    // Seconds from scheduling to display.
    virtual float getDelay() const { return m_delay; }
    virtual void setDelay(float delay) { m_delay = delay; }
    // A non-empty localised title and message and a delay above 0.
    virtual bool isValid() const;
    // Hands the notification to the host under the id; false (and nothing sent) when invalid.
    virtual bool schedule(int id);
    virtual void scheduleImpl(int id, const char* title, const char* message, float delay);

    // The localised texts of the keys; null for a null key, the key itself when the table lacks it.
    const char* getLocalizedTitle() const;
    const char* getLocalizedMessage() const;

    static void cancelLocalNotification(int id);

private:
    wrLocalNotification() = default;

    engine::Retained<engine::String> m_title;
    engine::Retained<engine::String> m_message;
    float m_delay = 0.0f;
};

} // namespace wrenlib
