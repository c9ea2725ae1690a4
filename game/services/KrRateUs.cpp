/*
 * Supplies the shared rating logic with its thresholds, clock, network state, saved values and
 * user interface. Control starts in init, which loads settings and state and then passes this
 * object on as the handler. The rating logic's getters read the configuration, while its setters
 * change one dictionary that is written to the user defaults after each change. A prompt carries
 * its listener inside the alert, so the button callback can find it again without a member here.
 */
#include "game/services/KrRateUs.h"

#include "app/KrAppVersion.h"
#include "engine/base/Boxed.h"
#include "engine/data/UserDefault.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/services/KrBuildSettings.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrValue.h"
#include "kit/services/wrAlertView.h"
#include "kit/services/wrNetworkStatus.h"
#include "kit/services/wrPromptListener.h"
#include "kit/services/wrRateUs.h"
#include "kit/services/wrUrl.h"
#include "kit/ui/wrUIBuilder.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kerrow {

namespace {

constexpr const char* kStoreKey = "rate_us";
constexpr const char* kPromptDescription = "game_result_scene/alert_rate_us_android.json";

// A configured count as an integer, truncated toward zero and kept in range.
int truncatedCount(float value) {
    // NaN passes through no cast: it counts as 0. Other values are clamped to a thousand million
    // either way first, because casting a float outside the int range is undefined. For example
    // 2.9 becomes 2 and infinity becomes 1000000000.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::fmax(-1.0e9f, std::fmin(1.0e9f, value))));
}

} // namespace

KrRateUs* KrRateUs::getInstance() {
    static KrRateUs instance;
    return &instance;
}

bool KrRateUs::init(const char* configPath) {
    m_settings = KrSettingsContainer::create(configPath);
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kStoreKey);
    engine::Dictionary* values = nullptr;
    if (!stored.empty()) {
        // The cast yields null when the decoded object is not a dictionary, which leads to the
        // same fresh start as having no stored text.
        values = engine::objectCast<engine::Dictionary>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(stored)));
    }
    if (values != nullptr) {
        m_values = values;
    } else {
        m_values = engine::Dictionary::create();
        save();
    }
    // Comes last so that settings and values are in place before the rating logic can call back.
    return wrenlib::wrRateUs::getInstance()->init(this);
}

// Also gives 0 before init has loaded the settings, so the getters built on it can be called at
// any time.
float KrRateUs::numberAt(const char* key) const {
    if (!m_settings) return 0.0f;
    const auto* number = engine::objectCast<engine::Float>(m_settings->getObjectWithKeys(key, nullptr));
    return number != nullptr ? number->getValue() : 0.0f;
}

float KrRateUs::getDaysUntilPrompt() { return numberAt("days_until_prompt"); }

int KrRateUs::getUsesUntilPrompt() { return truncatedCount(numberAt("uses_until_prompt")); }

int KrRateUs::getSignificantEventsUntilPrompt() {
    return truncatedCount(numberAt("significant_events_until_prompt"));
}

float KrRateUs::getDaysBeforeReminding() { return numberAt("days_before_reminding"); }

const char* KrRateUs::getAppVersion() {
    // The member keeps the string alive after this call; the returned pointer is good until the
    // next call replaces it.
    m_version = KrAppVersion::getAppVersion();
    return m_version ? m_version->getCString() : nullptr;
}

std::int64_t KrRateUs::getTimeSinceEpoch() { return engine::Clock::seconds(); }

bool KrRateUs::isNetworkAvailable() { return wrenlib::wrNetworkStatus::getInternetConnected(); }

// Returns false, with nothing added to the scene, when no scene is running or the description does
// not build an alert.
bool KrRateUs::showPrompt(wrenlib::wrPromptListener* listener) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    auto* alert = engine::objectCast<wrenlib::wrAlertView>(
        wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(kPromptDescription, nullptr));
    if (alert == nullptr) return false;
    alert->setDelegate(this);
    // The listener travels as a plain pointer that nothing here retains, so it must outlive the
    // alert.
    alert->setUserObject(wrenlib::wrValue::createWithPointer(listener));
    alert->show();
    scene->addChild(alert);
    return true;
}

void KrRateUs::onButtonClicked(unsigned index, wrenlib::wrAlertView* alert) {
    if (alert == nullptr) return;
    // Removing the alert below may free it.
    engine::Retained<wrenlib::wrAlertView> keep = alert;
    const auto* box = engine::objectCast<wrenlib::wrValue>(alert->getUserObject());
    // The pointer was stored as a wrPromptListener, so the cast back from void must name that same
    // type. A derived class here could give a wrong address.
    auto* listener = box != nullptr ? static_cast<wrenlib::wrPromptListener*>(box->getPointerValue()) : nullptr;
    if (listener != nullptr) {
        switch (index) {
        case 2: listener->onRateUsClicked(); break;
        case 1: listener->onRemindMeClicked(); break;
        case 0: listener->onCancelClicked(); break;
        // An unknown index tells the listener nothing, yet the alert still closes below.
        default: break;
        }
    }
    // Cleared before removal so that the alert holds no pointer to this object if something else
    // keeps it alive.
    alert->setDelegate(nullptr);
    alert->removeFromParent();
}

// True means that the link was handed on for opening, not that the store appeared.
bool KrRateUs::openStore() {
    wrenlib::wrUrl* url = wrenlib::wrUrl::create(KrMarketLink);
    if (url == nullptr) return false;
    url->open();
    return true;
}

void KrRateUs::setIntForKey(std::int64_t value, const char* key) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters and a terminator, so 32
    // is enough.
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    setStringForKey(text, key);
}

// A key that was not set reads as 0, the same as a stored 0, so callers cannot tell the two apart.
std::int64_t KrRateUs::getIntForKey(const char* key) {
    const char* text = getStringForKey(key);
    if (text == nullptr || text[0] == '\0') return 0;
    return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
}

// Writes through at once: each change archives the whole dictionary and flushes it. A null value
// is stored as an empty text.
void KrRateUs::setStringForKey(const char* value, const char* key) {
    if (key == nullptr) return;
    if (!m_values) m_values = engine::Dictionary::create();
    m_values->setObject(engine::String::create(value != nullptr ? value : ""), key);
    save();
}

// The result points into the string held by the dictionary, so use or copy it before setting the
// same key again.
const char* KrRateUs::getStringForKey(const char* key) {
    if (!m_values || key == nullptr) return "";
    const auto* text = engine::objectCast<engine::String>(m_values->objectForKey(key));
    return text != nullptr ? text->getCString() : "";
}

void KrRateUs::save() {
    engine::String* text = wrenlib::wrKeyedArchiver::archivedDataWithRootObject(m_values, false);
    // When archiving fails the text saved earlier stays as it was.
    if (text == nullptr) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(kStoreKey, text->getString());
    defaults->flush();
}

} // namespace kerrow
