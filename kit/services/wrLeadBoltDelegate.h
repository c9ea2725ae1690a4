#pragma once

namespace wrenlib {

// Told of the events of a LeadBolt overlay, each with the section id it belongs to. A delegate
// of the LeadBolt service that goes away while still set is unset by its own destruction.
class wrLeadBoltDelegate {
public:
    virtual void onAdLoaded(const char* sectionId) {}
    virtual void onAdClicked(const char* sectionId) {}
    virtual void onAdClosed(const char* sectionId) {}
    virtual void onAdCompleted(const char* sectionId) {}
    virtual void onAdFailed(const char* sectionId) {}
    virtual void onAdAlreadyCompleted(const char* sectionId) {}
    virtual void onAdCached(const char* sectionId) {}

protected:
    ~wrLeadBoltDelegate();
};

} // namespace wrenlib
