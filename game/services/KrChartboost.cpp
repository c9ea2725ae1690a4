/*
 * Requests the interstitial and the more-games page ahead of time, shows them, and passes their
 * closing on to the game's delegate. A scheduler tick runs cacheData, and its request flags,
 * cleared by the load callbacks, keep an instance from asking again while an answer is pending.
 * Showing either one turns rotation off through KrGlobalData, and the close, click and dismiss
 * callbacks turn it on again. All instances share the one wrChartboost, where the instance built
 * last receives the events.
 */
#include "game/services/KrChartboost.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrChartboostDelegate.h"
#include "kit/services/wrChartboost.h"

#include <algorithm>
#include <vector>

namespace kerrow {

namespace {

// The constructor adds to this list and the destructor removes from it, so forgetDelegate can
// reach each living instance. As a function-local static it is ready on the first call, even
// before an instance exists.
std::vector<KrChartboost*>& liveInstances() {
    static std::vector<KrChartboost*> instances;
    return instances;
}

} // namespace

KrChartboost* KrChartboost::getInstance() {
    // Kept to the end of the process.
    static KrChartboost* instance = new KrChartboost();
    return instance;
}

KrChartboost* KrChartboost::create() {
    auto* chartboost = new KrChartboost();
    chartboost->autorelease();
    return chartboost;
}

KrChartboost::KrChartboost() {
    liveInstances().push_back(this);
    wrenlib::wrChartboost::getInstance()->setDelegate(this);
    engine::Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(KrChartboost::cacheData), this,
                                                                      1.0f, false);
}

KrChartboost::~KrChartboost() {
    auto& instances = liveInstances();
    instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
    wrenlib::wrChartboost* chartboost = wrenlib::wrChartboost::getInstance();
    // A later instance may have taken the events over by now; clearing without this check would
    // cut it off.
    if (chartboost->getDelegate() == this) chartboost->setDelegate(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(schedule_selector(KrChartboost::cacheData),
                                                                        this);
}

// Compares addresses only, so it also works from the delegate's destructor, when the derived part
// is already gone.
void KrChartboost::forgetDelegate(KrChartboostDelegate* delegate) {
    for (KrChartboost* instance : liveInstances()) {
        if (instance->m_delegate == delegate) instance->m_delegate = nullptr;
    }
}

void KrChartboost::init(const char* appId, const char* appSignature) {
    wrenlib::wrChartboost::getInstance()->init(appId, appSignature);
}

void KrChartboost::startSession() { wrenlib::wrChartboost::getInstance()->startSession(); }

bool KrChartboost::showInterstitial() {
    wrenlib::wrChartboost* chartboost = wrenlib::wrChartboost::getInstance();
    // Nothing has changed yet when this returns false, so a failed attempt leaves the rotation
    // setting as it was.
    if (!getInterstitialEnabled() || !chartboost->hasCachedInterstitial(nullptr)) return false;
    KrGlobalData::getInstance()->setShouldRotate(false);
    chartboost->showInterstitial(nullptr);
    return true;
}

bool KrChartboost::showMoreGames() {
    KrGlobalData::getInstance()->setShouldRotate(false);
    wrenlib::wrChartboost::getInstance()->showMoreApps();
    return true;
}

void KrChartboost::cacheInterstitial() {
    wrenlib::wrChartboost* chartboost = wrenlib::wrChartboost::getInstance();
    if (!getInterstitialEnabled() || m_interstitialRequested || chartboost->hasCachedInterstitial(nullptr)) return;
    m_interstitialRequested = true;
    chartboost->cacheInterstitial(nullptr);
}

void KrChartboost::cacheMoreGames() {
    if (m_moreAppsCached || m_moreAppsRequested) return;
    m_moreAppsRequested = true;
    wrenlib::wrChartboost::getInstance()->cacheMoreApps();
}

void KrChartboost::cacheData(float) {
    cacheInterstitial();
    cacheMoreGames();
}

void KrChartboost::didCacheInterstitial(const char*) { m_interstitialRequested = false; }

// With the flag cleared, the next tick of cacheData asks again, so the timer paces the retries.
void KrChartboost::didFailToLoadInterstitial(const char*) { m_interstitialRequested = false; }

void KrChartboost::didCloseInterstitial(const char* location) { onInterstitialClosed(location); }

void KrChartboost::didClickInterstitial(const char* location) { onInterstitialClosed(location); }

void KrChartboost::didDismissInterstitial(const char* location) { onInterstitialClosed(location); }

void KrChartboost::didCacheMoreApps() {
    m_moreAppsRequested = false;
    m_moreAppsCached = true;
}

void KrChartboost::didFailToLoadMoreApps() { m_moreAppsRequested = false; }

void KrChartboost::didDismissMoreApps() { onMoreAppsClosed(); }

void KrChartboost::didCloseMoreApps() { onMoreAppsClosed(); }

void KrChartboost::didClickMoreApps() { onMoreAppsClosed(); }

// Asks for the next interstitial at once instead of waiting for the tick. The delegate is called
// first, while rotation is still off.
void KrChartboost::onInterstitialClosed(const char*) {
    if (m_delegate != nullptr) m_delegate->onInterstitialClosed();
    KrGlobalData::getInstance()->setShouldRotate(true);
    cacheInterstitial();
}

// The more-games page reports through the same delegate method, so a delegate cannot tell the two
// apart.
void KrChartboost::onMoreAppsClosed() {
    if (m_delegate != nullptr) m_delegate->onInterstitialClosed();
    KrGlobalData::getInstance()->setShouldRotate(true);
}

} // namespace kerrow
