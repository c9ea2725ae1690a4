/*
 * Decodes a settings file into an object tree and walks it by key. The typed look-ups go through
 * getObjectWithKeys() and then check the type of what it found, so an absent key and a value of
 * another type give the same answer.
 */
#include "app/KrSettingsContainer.h"

#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <cstdarg>

namespace kerrow {

KrSettingsContainer* KrSettingsContainer::create(const char* path) {
    auto* container = new KrSettingsContainer();
    if (!container->initWithFile(path)) {
        delete container;
        return nullptr;
    }
    container->autorelease();
    return container;
}

bool KrSettingsContainer::initWithFile(const char* path) {
    m_root = path != nullptr ? wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path) : nullptr;
    return true;
}

bool KrSettingsContainer::isLoaded() const { return engine::objectCast<engine::Dictionary>(m_root.get()) != nullptr; }

engine::Object* KrSettingsContainer::getObjectWithKeys(const char* key, ...) const {
    // Without this check the loop below would not run and the root itself would be returned.
    if (key == nullptr) return nullptr;
    engine::Object* current = m_root.get();
    va_list keys;
    va_start(keys, key);
    for (const char* k = key; k != nullptr; k = va_arg(keys, const char*)) {
        // For "canvas_size", "width" the first step gives the size's dictionary and the second its
        // number; if the first gave a string, the cast would end the walk with null.
        auto* dictionary = engine::objectCast<engine::Dictionary>(current);
        current = dictionary != nullptr ? dictionary->objectForKey(k) : nullptr;
        // Leaves the loop, not the method, so that va_end() still runs.
        if (current == nullptr) break;
    }
    va_end(keys);
    return current;
}

const char* KrSettingsContainer::stringAt(const char* key) const {
    auto* text = engine::objectCast<engine::String>(getObjectWithKeys(key, nullptr));
    return text != nullptr ? text->getCString() : nullptr;
}

float KrSettingsContainer::floatAt(const char* key, const char* name) const {
    auto* number = engine::objectCast<engine::Float>(getObjectWithKeys(key, name, nullptr));
    return number != nullptr ? number->getValue() : 0.0f;
}

} // namespace kerrow
