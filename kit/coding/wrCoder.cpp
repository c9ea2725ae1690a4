/*
 * Stores values by key in an engine dictionary and reads them back with a default. The typed
 * encoders box their value and pass it to encodeObjectForKey; the typed decoders fetch through
 * decodeObjectForKey and then check the kind, so the null-key rule sits in those two methods.
 */
#include "kit/coding/wrCoder.h"

#include "engine/base/Boxed.h"
#include "engine/base/String.h"

namespace wrenlib {

using engine::Object;
using engine::objectCast;

wrCoder* wrCoder::create(engine::Dictionary* data) {
    auto* coder = new wrCoder();
    if (!coder->init(data)) {
        delete coder;
        return nullptr;
    }
    coder->autorelease();
    return coder;
}

bool wrCoder::init(engine::Dictionary* data) {
    // A given dictionary is used directly, not copied, so encoding changes the caller's own
    // dictionary.
    m_data = data ? data : engine::Dictionary::create();
    return true;
}

engine::Dictionary* wrCoder::getData() { return m_data; }

void wrCoder::encodeStringForKey(const char* value, const char* key) {
    // A null string leaves an earlier value under the key in place.
    if (value) encodeObjectForKey(engine::String::create(value), key);
}

void wrCoder::encodeBoolForKey(bool value, const char* key) { encodeObjectForKey(engine::Bool::create(value), key); }

void wrCoder::encodeFloatForKey(float value, const char* key) { encodeObjectForKey(engine::Float::create(value), key); }

void wrCoder::encodeObjectForKey(Object* object, const char* key) {
    if (key) m_data->setObject(object, key);
}

const char* wrCoder::decodeStringForKey(const char* key, const char* defaultValue) {
    const auto* s = objectCast<engine::String>(decodeObjectForKey(key, nullptr));
    return s ? s->getCString() : defaultValue;
}

bool wrCoder::decodeBoolForKey(const char* key, bool defaultValue) {
    const auto* b = objectCast<engine::Bool>(decodeObjectForKey(key, nullptr));
    return b ? b->getValue() : defaultValue;
}

float wrCoder::decodeFloatForKey(const char* key, float defaultValue) {
    // The cast gives null for another kind: a Bool stored under the key yields defaultValue, not 1
    // or 0.
    const auto* f = objectCast<engine::Float>(decodeObjectForKey(key, nullptr));
    return f ? f->getValue() : defaultValue;
}

Object* wrCoder::decodeObjectForKey(const char* key, Object* defaultValue) {
    Object* stored = key ? m_data->objectForKey(key) : nullptr;
    return stored ? stored : defaultValue;
}

} // namespace wrenlib
