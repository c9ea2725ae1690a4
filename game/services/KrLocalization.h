#pragma once

#include "app/KrApplicationDelegate.h"

namespace engine {
class String;
}

namespace kerrow {

// Loads the game's localisation at start-up and selects the language the device reports.
// Registered as an application delegate for as long as it lives (created on first use, kept to
// the end of the process); it has nothing to do on the life-cycle events.
class KrLocalization : public KrApplicationDelegate {
public:
    static KrLocalization* getInstance();

    // Loads the localisation configuration, then makes the device's language current. True when
    // the device language is supported and differs from the default; false when it is not
    // supported or cannot be asked for (the default stays), or is the default itself.
    bool init(const char* path);
    // The device's language from the host (autoreleased); null when the host cannot be asked.
    engine::String* getCurrentLanguage() const;

    virtual ~KrLocalization();
    KrLocalization(const KrLocalization&) = delete;
    KrLocalization& operator=(const KrLocalization&) = delete;

protected:
    KrLocalization();
};

} // namespace kerrow
