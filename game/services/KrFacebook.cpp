/*
 * Builds the share item for a game's result, hands it to wrFacebook and forwards the outcome to
 * the delegate. The caption comes from a translated printf format, so formatCaption lets
 * isCaptionFormatValid check it first and falls back to a fixed format when the check fails.
 * shareResult passes this object as the receiver, so the outcome comes back through the two
 * onFacebookShare methods.
 */
#include "game/services/KrFacebook.h"

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "game/services/KrBuildSettings.h"
#include "game/services/KrFacebookDelegate.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrFacebook.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kerrow {

namespace {

// Holds the instance without creating it: null before the constructor and after the destructor. A
// delegate destroyed at either time finds null in forgetDelegate, whereas getInstance would build
// the object or return a dead one.
KrFacebook*& instanceSlot() {
    static KrFacebook* instance = nullptr;
    return instance;
}

const char* localized(const char* key) { return wrenlib::wrLocalizationManager::getInstance()->getLocalizedString(key); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to two digits; false when there are more.
bool skipSmallNumber(const char*& p) {
    // No digits at all also counts as success, since width and precision are optional. For "120"
    // the third digit makes it fail.
    int digits = 0;
    while (isDigit(*p)) {
        ++p;
        if (++digits > 2) return false;
    }
    return true;
}

} // namespace

// Walks the format as printf would and matches each conversion against the argument it would
// consume. Anything not recognised ends up as the conversion character and is refused, such as the
// "l" of "%ld", a "*" width or the end of the text after a lone "%".
bool KrFacebook::isCaptionFormatValid(const char* format) {
    if (format == nullptr) return false;
    // Argument kinds in the order the format consumes them: 'i' integer, 's' text.
    const char kinds[] = {'i', 's', 's'};
    std::vector<int> sequential;  // argument numbers 0.. of the plain conversions
    bool used[3] = {false, false, false};
    bool positional = false;
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        int argument = -1;
        // "n$" names the argument.
        const char* q = p;
        while (isDigit(*q)) ++q;
        // Digits count as an argument number only when "$" follows; in "%12d" they are a width and
        // p stays put. For "%2$s" the argument becomes 1 and p moves on to the "s".
        if (q != p && *q == '$') {
            if (q - p != 1 || *p < '1' || *p > '3') return false;
            argument = *p - '1';
            p = q + 1;
        }
        if (conversions > 0 && positional != (argument >= 0)) return false;  // no mixing of the two kinds
        positional = argument >= 0;
        if (!positional) {
            // Keeps the index into kinds and used below 3 when a fourth plain conversion turns up.
            if (conversions >= 3) return false;
            argument = conversions;
        }
        ++conversions;
        while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) ++p;
        if (!skipSmallNumber(p)) return false;
        if (*p == '.') {
            ++p;
            if (!skipSmallNumber(p)) return false;
        }
        const char conversion = *p;
        const bool integer = conversion == 'd' || conversion == 'i';
        const bool text = conversion == 's';
        if (!(kinds[argument] == 'i' ? integer : text)) return false;
        used[argument] = true;
    }
    // Positional arguments may repeat or come in any order, but a gap would leave printf without
    // the type of the skipped one.
    if (positional) return used[0] && used[1] && used[2];
    return conversions == 3;
}

std::string KrFacebook::formatCaption(const char* format, int result, const char* weight, const char* animal) {
    const char* safe = isCaptionFormatValid(format) ? format : kFallbackCaptionFormat;
    // Passing null for %s is undefined, so missing texts become empty ones.
    if (weight == nullptr) weight = "";
    if (animal == nullptr) animal = "";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first pass only measures. The fallback format with 3, "2 kg" and "cat" gives "3 - 2 kg -
    // cat", so length is 14 and the second pass may write 15 characters, the last being the
    // string's own terminator.
    const int length = std::snprintf(nullptr, 0, safe, result, weight, animal);
    if (length < 0) return std::string();
    std::string caption(static_cast<std::size_t>(length), '\0');
    std::snprintf(caption.data(), caption.size() + 1, safe, result, weight, animal);
#pragma GCC diagnostic pop
    return caption;
}

KrFacebook* KrFacebook::getInstance() {
    static KrFacebook instance;
    return &instance;
}

KrFacebook::KrFacebook() { instanceSlot() = this; }

KrFacebook::~KrFacebook() { instanceSlot() = nullptr; }

void KrFacebook::forgetDelegate(KrFacebookDelegate* delegate) {
    KrFacebook* instance = instanceSlot();
    if (instance != nullptr && instance->m_delegate == delegate) instance->m_delegate = nullptr;
}

wrenlib::wrFacebookShareItem* KrFacebook::getShareData(int result, const char* weight, const char* animal) {
    wrenlib::wrFacebookShareItem* item = wrenlib::wrFacebookShareItem::create();
    item->setAppName(engine::String::create(localized("facebook_share/name")));
    item->setCaption(engine::String::create(formatCaption(localized("facebook_share/caption"), result, weight, animal)));
    item->setLink(engine::String::create(KrMarketLink));
    return item;
}

bool KrFacebook::shareResult(int result, const char* weight, const char* animal) {
    return wrenlib::wrFacebook::getInstance()->share(getShareData(result, weight, animal), this);
}

// shareResult does not call this itself; showing the warning is left to the caller.
void KrFacebook::showNetworkWarning() {
    engine::JniHelper::callStaticVoidMethod("com/kerrow/KrFacebook", "displayMessage", "(Ljava/lang/String;)V",
                                            localized("facebook_share/network_alert"));
}

void KrFacebook::onFacebookShareSucceeded() {
    if (m_delegate != nullptr) m_delegate->onShareResultSucceeded();
}

void KrFacebook::onFacebookShareFailed(wrenlib::wrFacebookErrorCode) {
    if (m_delegate != nullptr) m_delegate->onShareResultFailed();
}

} // namespace kerrow
