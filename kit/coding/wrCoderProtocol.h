#pragma once

namespace engine {
class Object;
}

namespace wrenlib {

// Keyed storage that self-coding objects write their state to and read it back from (see
// wrCodingProtocol). Encoders take the value first and the key second and replace any earlier
// value under the key; decoders take the key first and answer the default when nothing of the
// asked kind is stored under it. A null key stores nothing and always decodes to the default.
class wrCoderProtocol {
public:
    virtual void encodeStringForKey(const char* value, const char* key) = 0;
    virtual void encodeBoolForKey(bool value, const char* key) = 0;
    virtual void encodeFloatForKey(float value, const char* key) = 0;
    // Stores the object itself (retained by the coder's dictionary); null stores nothing.
    virtual void encodeObjectForKey(engine::Object* object, const char* key) = 0;

    // The stored text, valid while the coder's dictionary holds that string.
    virtual const char* decodeStringForKey(const char* key, const char* defaultValue) = 0;
    virtual bool decodeBoolForKey(const char* key, bool defaultValue) = 0;
    virtual float decodeFloatForKey(const char* key, float defaultValue) = 0;
    // Borrowed: the stored object of any kind.
    virtual engine::Object* decodeObjectForKey(const char* key, engine::Object* defaultValue) = 0;

protected:
    ~wrCoderProtocol() = default;
};

} // namespace wrenlib
