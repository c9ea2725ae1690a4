#pragma once

namespace wrenlib {

class wrAlertViewFacade;

// Told of a pressed button of a platform alert (index in caption order).
class wrAlertViewFacadeDelegate {
public:
    virtual void onButtonClicked(unsigned index, wrAlertViewFacade* facade) = 0;

protected:
    ~wrAlertViewFacadeDelegate() = default;
};

} // namespace wrenlib
