#pragma once

#include "kit/services/wrPromptListener.h"
#include "kit/services/wrRateUs.h"

#include <cstdint>

namespace wrenlib {

// Stored keys of the rating state (through the handler's storage).
inline constexpr const char* kRateUsAppVersion = "wrRateUsAppVersion";
inline constexpr const char* kRateUsFirstUseTime = "wrRateUsFirstUseTime";
inline constexpr const char* kRateUsUseCount = "wrRateUsUseCount";
inline constexpr const char* kRateUsSignificantEventCount = "wrRateUsSignificantEventCount";
inline constexpr const char* kRateUsRatedCurrentVersion = "wrRateUsRatedCurrentVersion";
inline constexpr const char* kRateUsDeclinedToRate = "wrRateUsDeclinedToRate";
inline constexpr const char* kRateUsReminderRequestTime = "wrRateUsReminderRequestTime";

class wrRateUsImpl : public wrRateUs, public wrPromptListener {
public:
    wrRateUsImpl() = default;
    virtual ~wrRateUsImpl() = default;

    bool init(wrRateUsHandler* handler) override;
    void setDelegate(wrRateUsDelegate* delegate) override { m_delegate = delegate; }
    wrRateUsDelegate* getDelegate() override { return m_delegate; }
    bool appLaunched(bool canPrompt) override;
    bool appEnteredForeground(bool canPrompt) override;
    bool userDidSignificantEvent(bool canPrompt) override;
    bool showPrompt() override;
    bool rateApp() override;

    void onRateUsClicked() override;
    void onRemindMeClicked() override;
    void onCancelClicked() override;

    // Whether the stored state and the thresholds allow the prompt now (network aside).
    bool shouldPrompt();
    // A configured number of days as whole days in seconds (truncated toward zero).
    static std::int64_t wholeDaysInSeconds(float days);

private:
    bool count(const char* counterKey, bool canPrompt);
    void resetIfNewVersion();
    void closed();

    wrRateUsHandler* m_handler = nullptr;
    wrRateUsDelegate* m_delegate = nullptr;
};

} // namespace wrenlib
