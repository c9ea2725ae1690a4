#pragma once

#include "kit/services/wrFacebookErrorCode.h"

namespace wrenlib {

// Told how a share ended. A delegate that goes away while its share is pending is forgotten by
// its own destruction, so the late result is dropped.
class wrFacebookDelegate {
public:
    virtual void onFacebookShareSucceeded() {}
    virtual void onFacebookShareFailed(wrFacebookErrorCode code) {}

protected:
    ~wrFacebookDelegate();
};

} // namespace wrenlib
