/*
 * Picks a random reminder index from bounds kept in the localisation tables and builds the table
 * keys of a reminder's title and text. The random pick reads both bounds, scales a random number
 * and leaves the arithmetic to a function without hidden state, which can be checked with fixed
 * inputs. The JNI functions at the end forward to these methods and turn the results into Java
 * values.
 */
#include "game/services/KrNotificationsSupport.h"

#include "engine/platform/JniHelper.h"
#include "kit/resources/wrLocalizationManager.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kerrow {

engine::String* KrNotificationsSupport::getTitleForNotification(int index) {
    return engine::String::createWithFormat("notifications/%d/title", index);
}

engine::String* KrNotificationsSupport::getTextForNotification(int index) {
    return engine::String::createWithFormat("notifications/%d/text", index);
}

// Base 10 parsing stops at the first character that is not a digit, so "12 items" gives 12 and a
// text without leading digits gives 0.
int KrNotificationsSupport::getIntForKey(const char* key) {
    if (key == nullptr || key[0] == '\0') return 0;
    const char* text = wrenlib::wrLocalizationManager::getInstance()->getLocalizedString(key);
    if (text == nullptr) return 0;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

int KrNotificationsSupport::getRandomIndexForNotification() {
    const int min = getIntForKey("notifications/min_index");
    const int max = getIntForKey("notifications/max_index");
    // lrand48() as a single-precision number times 2^-31: 0 <= r <= 1.
    return getIndexForNotification(static_cast<float>(lrand48()) * 0x1p-31f, min, max);
}

// With min 0 and max 5, r = 0.5 gives 2.5 and so index 2, while r = 1 gives 5 and is brought back
// to 4. The negated test also sends a NaN to min.
int KrNotificationsSupport::getIndexForNotification(float r, int min, int max) {
    if (max <= min || !(r >= 0.0f)) return min;
    // The difference is taken in 64 bits because max - min can overflow an int when the bounds
    // have opposite signs.
    const float index = r * static_cast<float>(static_cast<std::int64_t>(max) - min) + static_cast<float>(min);
    // The single-precision product can round up to max itself, which names no reminder.
    const double truncated = std::trunc(static_cast<double>(index));
    // Both limits are compared as doubles before the cast, since converting an out-of-range value
    // to int is undefined.
    if (truncated <= min) return min;
    if (truncated >= static_cast<double>(max) - 1) return max - 1;
    return static_cast<int>(truncated);
}

} // namespace kerrow

namespace {

// A null text becomes an empty Java string.
jstring javaText(JNIEnv* env, const engine::String* text) {
    return engine::JniHelper::newJavaString(env, text != nullptr ? text->getString() : std::string());
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_kerrow_KrBroadcastReceiver_getTitleForNotification(JNIEnv* env, jobject,
                                                                                      jint index) {
    return javaText(env, kerrow::KrNotificationsSupport::getTitleForNotification(index));
}

JNIEXPORT jstring JNICALL Java_com_kerrow_KrBroadcastReceiver_getTextForNotification(JNIEnv* env, jobject,
                                                                                     jint index) {
    return javaText(env, kerrow::KrNotificationsSupport::getTextForNotification(index));
}

JNIEXPORT jint JNICALL Java_com_kerrow_KrBroadcastReceiver_getRandomIndexForNotification(JNIEnv*, jobject) {
    return kerrow::KrNotificationsSupport::getRandomIndexForNotification();
}

} // extern "C"
