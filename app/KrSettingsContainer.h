#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"

namespace kerrow {

// A read-only JSON settings file, decoded once through the keyed archive, with look-up by a path
// of keys.
class KrSettingsContainer : public engine::Object {
public:
    // Autoreleased. A file that cannot be decoded gives a container whose look-ups answer null.
    static KrSettingsContainer* create(const char* path);

    // The object reached from the root dictionary through the keys (C strings, ending with a null
    // pointer); each object on the way but the last must be a dictionary. Null for a null first
    // key, or as soon as a key is missing. Borrowed from the container.
    engine::Object* getObjectWithKeys(const char* key, ...) const __attribute__((sentinel));

    // Whether the file gave an object to look keys up in.
    bool isLoaded() const;

protected:
    KrSettingsContainer() = default;
    bool initWithFile(const char* path);
    // The boxed string at the single key; null when there is none or it is no string.
    const char* stringAt(const char* key) const;
    // The number at root[key][name]; 0 when there is none.
    float floatAt(const char* key, const char* name) const;

private:
    engine::Retained<engine::Object> m_root;
};

} // namespace kerrow
