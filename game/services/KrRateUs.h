#pragma once

#include "app/KrSettingsContainer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/services/wrAlertViewDelegate.h"
#include "kit/services/wrRateUsHandler.h"

namespace kerrow {

// The game's side of the rating logic: thresholds from the rate-us configuration, the state in
// the user defaults ("rate_us", the JSON text of a dictionary of decimal texts), the prompt as an
// alert over the running scene, and the store link.
class KrRateUs : public wrenlib::wrRateUsHandler, public wrenlib::wrAlertViewDelegate {
public:
    static KrRateUs* getInstance();

    // Loads the configuration and the stored state (an unreadable state is replaced by an empty
    // one, saved at once), then hands itself to the rating logic.
    bool init(const char* configPath);

    float getDaysUntilPrompt() override;
    int getUsesUntilPrompt() override;
    int getSignificantEventsUntilPrompt() override;
    float getDaysBeforeReminding() override;
    const char* getAppVersion() override;
    std::int64_t getTimeSinceEpoch() override;
    bool isNetworkAvailable() override;
    bool showPrompt(wrenlib::wrPromptListener* listener) override;
    bool openStore() override;
    void setIntForKey(std::int64_t value, const char* key) override;
    std::int64_t getIntForKey(const char* key) override;
    void setStringForKey(const char* value, const char* key) override;
    const char* getStringForKey(const char* key) override;

    // Index 0 declines, 1 asks to be reminded, 2 rates; every press closes the alert.
    void onButtonClicked(unsigned index, wrenlib::wrAlertView* alert) override;

    KrRateUs(const KrRateUs&) = delete;
    KrRateUs& operator=(const KrRateUs&) = delete;

private:
    KrRateUs() = default;
    ~KrRateUs() = default;
    // A configured number; 0 when the key is missing or holds no number.
    float numberAt(const char* key) const;
    void save();

    engine::Retained<KrSettingsContainer> m_settings;
    engine::Retained<engine::Dictionary> m_values;
    engine::Retained<engine::String> m_version;
};

} // namespace kerrow
