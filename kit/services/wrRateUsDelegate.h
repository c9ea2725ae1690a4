#pragma once

namespace wrenlib {

// Told when the rating prompt opens and closes. A delegate that goes away while it is still set
// is unset by its own destruction, so a late close never reaches freed memory.
class wrRateUsDelegate {
public:
    virtual void onRatingAlertOpened() {}
    virtual void onRatingAlertClosed() {}

protected:
    ~wrRateUsDelegate();
};

} // namespace wrenlib
