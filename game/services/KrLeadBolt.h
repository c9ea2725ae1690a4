#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "kit/services/wrLeadBoltDelegate.h"

#include <vector>

namespace kerrow {

class KrLeadBoltDelegate;

// Rotates LeadBolt ads over a list of sections: keeps the current section's ad cached (polling
// once a second), shows it on request, then moves on to another section at random.
class KrLeadBolt : public engine::Object, public wrenlib::wrLeadBoltDelegate {
public:
    // The process-wide instance, created on first use.
    static KrLeadBolt* getInstance();
    // A further instance (autoreleased) that takes the LeadBolt events over while it lives.
    static KrLeadBolt* create();
    // Unsets the delegate of every instance where it is this one.
    static void forgetDelegate(KrLeadBoltDelegate* delegate);
    ~KrLeadBolt() override;

    KrLeadBoltDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(KrLeadBoltDelegate* delegate) { m_delegate = delegate; }

    // The section ids, ending with a null pointer, replace the list; starts idle at a random
    // section.
    void init(const char* sectionId, ...) __attribute__((sentinel));
    bool getInterstitialEnabled() const { return true; }
    // Shows the current section's cached ad and moves to another section; false when nothing is
    // cached, an ad is showing or there are no sections.
    bool showSectionAd();
    // Null for an index out of range.
    const char* getSectionId(long index) const;
    // -1 when the section is not in the list.
    long getSectionIndex(const char* sectionId) const;
    // A random index other than exclude: -1 without sections, 0 with one (it has no other).
    long getRandomIndex(long exclude) const;
    void cacheData(float dt);

    long getCurrentIndex() const { return m_current; }
    bool isShowing() const { return m_showing; }
    bool isLoaded() const { return m_loaded; }
    bool isCacheRequested(long index) const;

    void onAdLoaded(const char* sectionId) override;
    void onAdClicked(const char* sectionId) override;
    void onAdClosed(const char* sectionId) override;
    void onAdCompleted(const char* sectionId) override;
    void onAdFailed(const char* sectionId) override;
    void onAdAlreadyCompleted(const char* sectionId) override;
    void onAdCached(const char* sectionId) override;

private:
    KrLeadBolt();
    void closed(const char* sectionId);

    KrLeadBoltDelegate* m_delegate = nullptr;
    engine::Retained<engine::Array> m_sections;
    std::vector<bool> m_cacheRequested;
    bool m_showing = false;
    bool m_loaded = false;
    long m_current = -1;
};

} // namespace kerrow
