/*
 * Translates between the share service and the host: an item's texts become a keyed dictionary,
 * and the host's error text becomes an error code.
 */
#include "kit/services/wrFacebookHelper.h"

#include "kit/services/wrFacebookShareItem.h"

#include <cstring>

namespace wrenlib {

engine::Dictionary* wrFacebookHelper::getShareData(wrFacebookShareItem* item) {
    if (item == nullptr) return nullptr;
    engine::Dictionary* data = engine::Dictionary::create();
    const struct {
        const char* key;
        engine::String* value;
    } fields[] = {
        {"name", item->getAppName()}, {"caption", item->getCaption()}, {"description", item->getDescription()},
        {"link", item->getLink()},    {"picture", item->getPicture()},
    };
    for (const auto& field : fields) {
        // An absent field gets no key at all: an item with only a link yields a dictionary with
        // the single key "link".
        if (field.value != nullptr) data->setObject(field.value, field.key);
    }
    return data;
}

wrFacebookErrorCode wrFacebookHelper::getErrorWithString(const char* text) {
    // Null and empty text count as no error. The null test has to come first, because strcmp needs
    // a real string.
    if (text == nullptr || text[0] == '\0' || std::strcmp(text, "error_code_none") == 0) return wrFacebookErrorCodeNone;
    if (std::strcmp(text, "error_code_login_failed") == 0) return wrFacebookErrorCodeLoginFailed;
    if (std::strcmp(text, "error_code_publishing_failed") == 0) return wrFacebookErrorCodePublishingFailed;
    if (std::strcmp(text, "error_code_cancelled") == 0) return wrFacebookErrorCodeCancelled;
    return wrFacebookErrorCodeUnknown;
}

} // namespace wrenlib
