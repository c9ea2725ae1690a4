#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "kit/coding/wrCoderProtocol.h"

namespace wrenlib {

// The keyed coder of the archive: a wrCoderProtocol over an engine dictionary of boxed values.
class wrCoder : public engine::Object, public wrCoderProtocol {
public:
    // A coder working on the dictionary (retained), or on a new empty one when null is given.
    static wrCoder* create(engine::Dictionary* data = nullptr);
    bool init(engine::Dictionary* data);

    // The dictionary the coder works on (borrowed).
    virtual engine::Dictionary* getData();

    void encodeStringForKey(const char* value, const char* key) override;
    void encodeBoolForKey(bool value, const char* key) override;
    void encodeFloatForKey(float value, const char* key) override;
    void encodeObjectForKey(engine::Object* object, const char* key) override;
    const char* decodeStringForKey(const char* key, const char* defaultValue) override;
    bool decodeBoolForKey(const char* key, bool defaultValue) override;
    float decodeFloatForKey(const char* key, float defaultValue) override;
    engine::Object* decodeObjectForKey(const char* key, engine::Object* defaultValue) override;

private:
    engine::Retained<engine::Dictionary> m_data;
};

} // namespace wrenlib
