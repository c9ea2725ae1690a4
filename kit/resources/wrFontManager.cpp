/*
 * Keeps one shared map of font names, filled from a JSON object and asked by name, with unmapped
 * names passing through unchanged.
 */
#include "kit/resources/wrFontManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "kit/coding/wrKeyedArchiver.h"

namespace wrenlib {

wrFontManager* wrFontManager::getInstance() {
    static wrFontManager instance;
    return &instance;
}

wrFontManager::wrFontManager() {
    m_fonts = new engine::Dictionary();
    // The member holds its own reference, so the one from new is given up.
    m_fonts->release();
}

wrFontManager::~wrFontManager() = default;

bool wrFontManager::loadConfig(const char* path) {
    if (path == nullptr) return false;
    engine::AutoreleasePoolScope pool;
    auto* config =
        engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path));
    if (config == nullptr || config->empty()) return false;
    // Cleared only after the file has proved usable. Members that are not strings are skipped, so
    // a file holding only those leaves an empty map and still answers true.
    m_fonts->removeAllObjects();
    for (const auto& entry : *config) {
        if (auto* font = engine::objectCast<engine::String>(entry.value)) m_fonts->setObject(font, entry.stringKey);
    }
    return true;
}

const char* wrFontManager::getFontName(const char* name) const {
    if (name == nullptr) return nullptr;
    auto* font = engine::objectCast<engine::String>(m_fonts->objectForKey(name));
    return font != nullptr ? font->getCString() : name;
}

} // namespace wrenlib
