#pragma once

#include "app/KrSettingsContainer.h"
#include "engine/base/Size.h"

namespace engine {
class Array;
}

namespace kerrow {

// The typed view of the package's config.json. Every key is required; a missing or mistyped key
// reads as null (paths) or 0 (sizes).
class KrConfigSettings : public KrSettingsContainer {
public:
    // Autoreleased.
    static KrConfigSettings* create(const char* path);

    // "canvas_size": the design canvas in points.
    virtual engine::Size getCanvasSize() const;
    virtual const char* getArtPackagesPath() const;
    // "art_packages": a new autoreleased array of wrArtPackageInfo, in the file's key order.
    virtual engine::Array* getArtPackages() const;
    // "" forces nothing.
    virtual const char* getForceArtPackage() const;
    virtual const char* getLocalizationConfigPath() const;
    virtual const char* getUIKitConfigPath() const;
    virtual const char* getFontsConfigPath() const;
    virtual const char* getSoundConfigPath() const;
    virtual const char* getRateUsConfigPath() const;

protected:
    KrConfigSettings() = default;
};

} // namespace kerrow
