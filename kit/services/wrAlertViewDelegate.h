#pragma once

namespace wrenlib {

class wrAlertView;

// The owner of an alert node, told of a pressed button (index in caption order). Pressing does
// not hide the alert: the delegate decides (usually by removing the node).
class wrAlertViewDelegate {
public:
    virtual void onButtonClicked(unsigned index, wrAlertView* alert) = 0;

protected:
    ~wrAlertViewDelegate() = default;
};

} // namespace wrenlib
