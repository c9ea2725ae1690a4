/*
 * Counts uses and significant events in the handler's storage and asks for a rating once the
 * thresholds are passed. Each event goes through count, which first resets the stored state for a
 * new application version, then adds one and perhaps shows the prompt. The prompt's answer comes
 * back through the on...Clicked methods, which tell the delegate of the close and then act on the
 * choice. Until init has given a handler, counting and prompting return false.
 */
#include "kit/services/wrRateUsImpl.h"

#include "kit/services/wrRateUsDelegate.h"
#include "kit/services/wrRateUsHandler.h"

#include <cmath>
#include <cstring>

namespace wrenlib {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Far more days than any configuration means, small enough to stay exact and in range.
constexpr float kMaxDays = 1.0e6f;

} // namespace

std::int64_t wrRateUsImpl::wholeDaysInSeconds(float days) {
    // NaN needs its own test: fmin would ignore it and return kMaxDays.
    if (std::isnan(days)) return 0;
    const float clamped = std::fmax(-kMaxDays, std::fmin(kMaxDays, days));
    // Part days are dropped towards zero: 2.9 days become 2 * 86400 = 172800 seconds, and 0.9
    // becomes 0.
    return static_cast<std::int64_t>(std::trunc(clamped)) * kSecondsPerDay;
}

bool wrRateUsImpl::init(wrRateUsHandler* handler) {
    if (handler == nullptr) return false;
    m_handler = handler;
    return true;
}

bool wrRateUsImpl::appLaunched(bool canPrompt) { return count(kRateUsUseCount, canPrompt); }

bool wrRateUsImpl::appEnteredForeground(bool canPrompt) { return count(kRateUsUseCount, canPrompt); }

bool wrRateUsImpl::userDidSignificantEvent(bool canPrompt) {
    return count(kRateUsSignificantEventCount, canPrompt);
}

void wrRateUsImpl::resetIfNewVersion() {
    const char* version = m_handler->getAppVersion();
    if (version == nullptr) version = "";
    const char* stored = m_handler->getStringForKey(kRateUsAppVersion);
    if (stored == nullptr) stored = "";
    // An empty stored text is the state before any reset, unless a reset already stored the
    // empty version of a host that names none (its first-use time is then set).
    const bool neverReset = stored[0] == '\0' && m_handler->getIntForKey(kRateUsFirstUseTime) == 0;
    // Compared before the writes below, since the stored text is valid only until the next write.
    if (!neverReset && std::strcmp(stored, version) == 0) return;
    m_handler->setStringForKey(version, kRateUsAppVersion);
    m_handler->setIntForKey(m_handler->getTimeSinceEpoch(), kRateUsFirstUseTime);
    m_handler->setIntForKey(0, kRateUsUseCount);
    m_handler->setIntForKey(0, kRateUsSignificantEventCount);
    m_handler->setIntForKey(0, kRateUsRatedCurrentVersion);
    m_handler->setIntForKey(0, kRateUsDeclinedToRate);
    m_handler->setIntForKey(0, kRateUsReminderRequestTime);
}

bool wrRateUsImpl::count(const char* counterKey, bool canPrompt) {
    if (m_handler == nullptr) return false;
    // The reset precedes the increment, so the first event of a new version counts as 1 and is not
    // wiped.
    resetIfNewVersion();
    m_handler->setIntForKey(m_handler->getIntForKey(counterKey) + 1, counterKey);
    if (canPrompt && shouldPrompt() && m_handler->isNetworkAvailable()) return showPrompt();
    return false;
}

bool wrRateUsImpl::shouldPrompt() {
    if (m_handler == nullptr) return false;
    if (m_handler->getIntForKey(kRateUsDeclinedToRate) != 0) return false;
    if (m_handler->getIntForKey(kRateUsRatedCurrentVersion) != 0) return false;
    const std::int64_t now = m_handler->getTimeSinceEpoch();
    if (now - m_handler->getIntForKey(kRateUsFirstUseTime) < wholeDaysInSeconds(m_handler->getDaysUntilPrompt()))
        return false;
    // Reaching the limit is not enough: with 5, the sixth use is the first to pass.
    if (m_handler->getIntForKey(kRateUsUseCount) <= m_handler->getUsesUntilPrompt()) return false;
    if (m_handler->getIntForKey(kRateUsSignificantEventCount) <= m_handler->getSignificantEventsUntilPrompt())
        return false;
    // With no reminder asked for, the stored time is 0 and the difference is the whole time since
    // the epoch, which exceeds an ordinary wait.
    return now - m_handler->getIntForKey(kRateUsReminderRequestTime) >=
           wholeDaysInSeconds(m_handler->getDaysBeforeReminding());
}

bool wrRateUsImpl::showPrompt() {
    if (m_handler == nullptr) return false;
    const bool shown = m_handler->showPrompt(this);
    if (shown && m_delegate != nullptr) m_delegate->onRatingAlertOpened();
    return shown;
}

bool wrRateUsImpl::rateApp() {
    if (m_handler == nullptr) return false;
    const bool opened = m_handler->openStore();
    // A store that did not open leaves the version unrated, so the prompt may come again.
    if (opened) m_handler->setIntForKey(1, kRateUsRatedCurrentVersion);
    return opened;
}

void wrRateUsImpl::closed() {
    if (m_delegate != nullptr) m_delegate->onRatingAlertClosed();
}

void wrRateUsImpl::onRateUsClicked() {
    closed();
    rateApp();
}

void wrRateUsImpl::onRemindMeClicked() {
    closed();
    if (m_handler != nullptr) m_handler->setIntForKey(m_handler->getTimeSinceEpoch(), kRateUsReminderRequestTime);
}

void wrRateUsImpl::onCancelClicked() {
    closed();
    // The refusal holds until a new version resets it.
    if (m_handler != nullptr) m_handler->setIntForKey(1, kRateUsDeclinedToRate);
}

} // namespace wrenlib
