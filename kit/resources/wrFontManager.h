#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"

namespace wrenlib {

// Maps the font names used in descriptions to the names the engine's labels are given.
class wrFontManager {
public:
    static wrFontManager* getInstance();

    // Replaces the map with the string members of the file's object. False (map kept) when the
    // file cannot be read, is not an object or is empty.
    bool loadConfig(const char* path);
    // The mapped name, or `name` itself when there is none.
    const char* getFontName(const char* name) const;

    wrFontManager(const wrFontManager&) = delete;
    wrFontManager& operator=(const wrFontManager&) = delete;

private:
    wrFontManager();
    ~wrFontManager();

    engine::Retained<engine::Dictionary> m_fonts;
};

} // namespace wrenlib
