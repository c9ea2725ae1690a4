#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/services/wrLeadBoltDelegate.h"

namespace wrenlib {

class wrLeadBoltHelperProtocol;

// One LeadBolt overlay of the host, named by its handler id, for one section. Its operations go
// to the helper with the handler id; the overlay's events reach it as a LeadBolt delegate and go
// on to its own delegate with its section id. Destroying it removes the overlay.
class wrAdHandler : public engine::Object, public wrLeadBoltDelegate {
public:
    // Null for a null or empty section id, a negative handler id or a null helper. The helper is
    // borrowed and must outlive the handler.
    static wrAdHandler* create(const char* sectionId, int handlerId, wrLeadBoltHelperProtocol* helper);
    bool init(const char* sectionId, int handlerId, wrLeadBoltHelperProtocol* helper);
    ~wrAdHandler() override;

    virtual wrLeadBoltDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrLeadBoltDelegate* delegate) { m_delegate = delegate; }
    virtual bool getCached() const { return m_cached; }
    virtual void cache();
    virtual bool isCached() const { return m_cached; }
    virtual void show();
    virtual void hide();
    virtual void pause();
    virtual void resume();

    void onAdLoaded(const char* sectionId) override;
    void onAdClicked(const char* sectionId) override;
    void onAdClosed(const char* sectionId) override;
    void onAdCompleted(const char* sectionId) override;
    void onAdFailed(const char* sectionId) override;
    void onAdAlreadyCompleted(const char* sectionId) override;
    void onAdCached(const char* sectionId) override;

    const char* getSectionId() const { return m_sectionId ? m_sectionId->getCString() : ""; }
    int getHandlerId() const { return m_handlerId; }
    bool isValid(int handlerId) const { return handlerId == m_handlerId; }
    // Removes the overlay now rather than when the last reference goes (an autorelease pool may
    // hold one for a while, and Java may give the id to a new overlay meanwhile); afterwards the
    // handler no longer reaches Java.
    void removeOverlay();

private:
    wrAdHandler() = default;

    wrLeadBoltDelegate* m_delegate = nullptr;
    bool m_cached = false;
    wrLeadBoltHelperProtocol* m_helper = nullptr;
    engine::Retained<engine::String> m_sectionId;
    int m_handlerId = 0;
};

} // namespace wrenlib
