#pragma once

#include "engine/base/Retained.h"
#include "kit/services/wrAdHandler.h"
#include "kit/services/wrAdHandlerContainer.h"
#include "kit/services/wrLeadBolt.h"
#include "kit/services/wrLeadBoltDelegate.h"

namespace wrenlib {

// Keeps the handler of the section in use (retained) and passes its events on to the delegate.
class wrLeadBoltImpl : public wrLeadBolt, public wrAdHandlerContainer, public wrLeadBoltDelegate {
public:
    wrLeadBoltImpl() = default;
    virtual ~wrLeadBoltImpl();

    void setDelegate(wrLeadBoltDelegate* delegate) override { m_delegate = delegate; }
    wrLeadBoltDelegate* getDelegate() override { return m_delegate; }
    void init() override;
    void enableLandscapeMode(bool enable) override;
    void enableLocationControl(bool enable) override;
    void cacheAd(const char* sectionId) override;
    bool hasCachedAd(const char* sectionId) override;
    void showAd(const char* sectionId) override;
    void hideAd(const char* sectionId) override;
    void pauseAd(const char* sectionId) override;
    void resumeAd(const char* sectionId) override;

    // The current handler when it belongs to the section (or the section id is null or empty);
    // otherwise null, or, with create, a new handler for the section that replaces the current
    // one (whose overlay is removed first). Borrowed.
    wrAdHandler* getAdHandler(const char* sectionId, bool create);
    wrAdHandler* getAdHandler(const char* sectionId) override { return getAdHandler(sectionId, false); }

    void onAdLoaded(const char* sectionId) override;
    void onAdClicked(const char* sectionId) override;
    void onAdClosed(const char* sectionId) override;
    void onAdCompleted(const char* sectionId) override;
    void onAdFailed(const char* sectionId) override;
    void onAdAlreadyCompleted(const char* sectionId) override;
    void onAdCached(const char* sectionId) override;

private:
    wrLeadBoltDelegate* m_delegate = nullptr;
    engine::Retained<wrAdHandler> m_current;
};

} // namespace wrenlib
