#pragma once

#include "engine/base/Dictionary.h"
#include "kit/services/wrFacebookErrorCode.h"

namespace wrenlib {

class wrFacebookShareItem;

class wrFacebookHelper {
public:
    wrFacebookHelper() = delete;

    // A new autoreleased dictionary of the item's present fields under "name", "caption",
    // "description", "link" and "picture"; null for a null item.
    static engine::Dictionary* getShareData(wrFacebookShareItem* item);
    // The error code the host's error text names; unknown texts are error 1.
    static wrFacebookErrorCode getErrorWithString(const char* text);
};

} // namespace wrenlib
