#pragma once

namespace wrenlib {

// Told of saved moments and of the rewards Kiip presents. A delegate that goes away while still
// set is unset by its own destruction.
class wrKiipKitDelegate {
public:
    virtual void onKiipSaveMomentSucceeded() {}
    virtual void onKiipSaveMomentFailed() {}
    virtual void onKiipWillPresentPoptart() {}
    virtual void onKiipDidDismissPoptart() {}
    virtual void onKiipWillPresentNotification() {}
    virtual void onKiipDidDismissNotification() {}
    virtual void onKiipDidDismissNotificationWithClick() {}
    virtual void onKiipWillPresentModal() {}
    virtual void onKiipDidDismissModal() {}

protected:
    ~wrKiipKitDelegate();
};

} // namespace wrenlib
