#pragma once

#include "kit/services/wrFacebookDelegate.h"
#include "kit/services/wrFacebookShareItem.h"

#include <string>

namespace kerrow {

class KrFacebookDelegate;

// Shares a game's result: the localised name, a caption made from the localised format
// "facebook_share/caption" with the number of guessed bugs, the weight text and the animal name,
// and the store link.
class KrFacebook : public wrenlib::wrFacebookDelegate {
public:
    static KrFacebook* getInstance();
    // Unsets the delegate if it is this one (called when a delegate goes away).
    static void forgetDelegate(KrFacebookDelegate* delegate);

    void onFacebookShareSucceeded() override;
    void onFacebookShareFailed(wrenlib::wrFacebookErrorCode code) override;
    virtual KrFacebookDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(KrFacebookDelegate* delegate) { m_delegate = delegate; }
    virtual ~KrFacebook();

    // A new autoreleased item for the result.
    wrenlib::wrFacebookShareItem* getShareData(int result, const char* weight, const char* animal);
    // True when sharing has started; false when it cannot (offline, one pending, refused).
    bool shareResult(int result, const char* weight, const char* animal);
    // Shows the localised "facebook_share/network_alert".
    void showNetworkWarning();

    // The caption format takes, in order, an integer and two texts. A translation's format is
    // used only when its conversions are exactly those (%d or %i, then %s, %s; or all three
    // positional as %1$d, %2$s, %3$s, each at least once), with at most two-digit widths and
    // precisions and no other conversion but %%; any other format is replaced by
    // kFallbackCaptionFormat.
    static constexpr const char* kFallbackCaptionFormat = "%d - %s - %s";
    static bool isCaptionFormatValid(const char* format);
    static std::string formatCaption(const char* format, int result, const char* weight, const char* animal);

    KrFacebook(const KrFacebook&) = delete;
    KrFacebook& operator=(const KrFacebook&) = delete;

private:
    KrFacebook();

    KrFacebookDelegate* m_delegate = nullptr;
};

} // namespace kerrow
