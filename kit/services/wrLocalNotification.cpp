/*
 * Turns the stored keys into localised texts, checks them with the delay and passes them to the
 * host's Java class through static JNI calls. The texts are looked up again at each use, so they
 * follow the table in force at scheduling time.
 */
#include "kit/services/wrLocalNotification.h"

#include "engine/platform/JniHelper.h"
#include "kit/resources/wrLocalizationManager.h"

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrLocalNotification";

const char* localized(const engine::String* key) {
    // An unset key has no text to look up, and getCString cannot be called on it.
    if (key == nullptr) return nullptr;
    return wrLocalizationManager::getInstance()->getLocalizedString(key->getCString());
}

bool nonEmpty(const char* text) { return text != nullptr && text[0] != '\0'; }

} // namespace

wrLocalNotification* wrLocalNotification::create() {
    auto* notification = new wrLocalNotification();
    notification->autorelease();
    return notification;
}

const char* wrLocalNotification::getLocalizedTitle() const { return localized(m_title.get()); }

const char* wrLocalNotification::getLocalizedMessage() const { return localized(m_message.get()); }

bool wrLocalNotification::isValid() const {
    // A NaN delay fails too, since it does not compare as above 0.
    return nonEmpty(getLocalizedTitle()) && nonEmpty(getLocalizedMessage()) && getDelay() > 0.0f;
}

bool wrLocalNotification::schedule(int id) {
    if (!isValid()) return false;
    scheduleImpl(id, getLocalizedTitle(), getLocalizedMessage(), getDelay());
    return true;
}

void wrLocalNotification::scheduleImpl(int id, const char* title, const char* message, float delay) {
    // The descriptor must match the arguments in order: int, two strings, float, returning void.
    engine::JniHelper::callStaticVoidMethod(kClass, "scheduleLocalNotification",
                                            "(ILjava/lang/String;Ljava/lang/String;F)V", id, title, message, delay);
}

void wrLocalNotification::cancelLocalNotification(int id) {
    engine::JniHelper::callStaticVoidMethod(kClass, "cancelLocalNotification", "(I)V", id);
}

} // namespace wrenlib
