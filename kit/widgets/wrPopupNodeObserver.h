#pragma once

namespace wrenlib {

// Told when a popup is shown and hidden.
class wrPopupNodeObserver {
public:
    virtual void onPopupShow() {}
    virtual void onPopupHide() {}

protected:
    ~wrPopupNodeObserver() = default;
};

} // namespace wrenlib
