#pragma once

namespace wrenlib {

class wrLeadBoltDelegate;

// Full-screen LeadBolt ads by section id. One overlay exists at a time: using another section
// replaces the current one. An empty section id means the current section.
class wrLeadBolt {
public:
    // The one process-wide wrLeadBoltImpl (kept to the end of the process).
    static wrLeadBolt* getInstance();
    // Unsets the delegate of the instance if it is this one (called when a delegate goes away).
    static void forgetDelegate(wrLeadBoltDelegate* delegate);

    virtual void setDelegate(wrLeadBoltDelegate* delegate) = 0;
    virtual wrLeadBoltDelegate* getDelegate() = 0;
    virtual void init() = 0;
    virtual void enableLandscapeMode(bool enable) = 0;
    virtual void enableLocationControl(bool enable) = 0;
    virtual void cacheAd(const char* sectionId) = 0;
    virtual bool hasCachedAd(const char* sectionId) = 0;
    virtual void showAd(const char* sectionId) = 0;
    virtual void hideAd(const char* sectionId) = 0;
    virtual void pauseAd(const char* sectionId) = 0;
    virtual void resumeAd(const char* sectionId) = 0;

protected:
    ~wrLeadBolt() = default;
};

} // namespace wrenlib
