/*
 * Outcome codes of a share, which wrFacebookHelper::getErrorWithString() picks from the host's
 * error text.
 */
#pragma once

namespace wrenlib {

enum wrFacebookErrorCode {
    wrFacebookErrorCodeNone = 0,
    wrFacebookErrorCodeUnknown = 1,
    wrFacebookErrorCodeLoginFailed = 2,
    wrFacebookErrorCodePublishingFailed = 3,
    wrFacebookErrorCodeCancelled = 4,
};

} // namespace wrenlib
