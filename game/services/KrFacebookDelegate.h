#pragma once

namespace kerrow {

// Told how sharing a result ended. A delegate that goes away while still set is unset by its
// own destruction, so a late result never reaches it.
class KrFacebookDelegate {
public:
    virtual void onShareResultSucceeded() = 0;
    virtual void onShareResultFailed() = 0;

protected:
    ~KrFacebookDelegate();
};

} // namespace kerrow
