#pragma once

#include "engine/base/Object.h"
#include "kit/services/wrAlertViewStyle.h"
#include "kit/services/wrKeyboardType.h"

namespace wrenlib {

class wrAlertViewFacadeDelegate;

// The platform side of an alert node: shows and hides the platform dialog as the node enters and
// leaves the stage, and reports its buttons to the delegate.
class wrAlertViewFacade : public engine::Object {
public:
    // Borrowed; the delegate clears it before it goes away.
    virtual void setDelegate(wrAlertViewFacadeDelegate* delegate) = 0;
    virtual wrAlertViewFacadeDelegate* getDelegate() const = 0;
    virtual void onEnter() = 0;
    virtual void onExit() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual wrAlertViewStyle getStyle() const = 0;
    virtual wrKeyboardType getKeyboardType() const = 0;
    // The typed texts; null when there are none. Valid until the current autorelease pool drains.
    virtual const char* getText() = 0;
    virtual const char* getLogin() = 0;
    virtual const char* getPassword() = 0;
};

} // namespace wrenlib
