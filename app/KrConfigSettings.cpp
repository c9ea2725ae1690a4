/*
 * Turns the generic key look-ups of the settings container into sizes, paths and art package
 * objects. Nothing is cached: the getters look into the decoded file on each call. They do not
 * report a bad key, so KrGameManager::init() runs findMissingKey() before it reads from them.
 */
#include "app/KrConfigSettings.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "kit/resources/wrArtPackageInfo.h"

namespace kerrow {

namespace {

// A null entry gives 0, so a package whose value is no dictionary gets a 0 x 0 resolution.
float number(const engine::Dictionary* entry, const char* name) {
    auto* value = entry != nullptr ? engine::objectCast<engine::Float>(entry->objectForKey(name)) : nullptr;
    return value != nullptr ? value->getValue() : 0.0f;
}

} // namespace

KrConfigSettings* KrConfigSettings::create(const char* path) {
    auto* settings = new KrConfigSettings();
    // initWithFile() answers true even for an unreadable file, so such a file gives settings whose
    // isLoaded() is false, not null.
    if (!settings->initWithFile(path)) {
        delete settings;
        return nullptr;
    }
    settings->autorelease();
    return settings;
}

engine::Size KrConfigSettings::getCanvasSize() const {
    return engine::Size(floatAt("canvas_size", "width"), floatAt("canvas_size", "height"));
}

const char* KrConfigSettings::getArtPackagesPath() const { return stringAt("art_packages_path"); }

engine::Array* KrConfigSettings::getArtPackages() const {
    engine::Array* packages = engine::Array::create();
    auto* all = engine::objectCast<engine::Dictionary>(getObjectWithKeys("art_packages", nullptr));
    if (all == nullptr) return packages;
    for (const engine::Dictionary::Entry& entry : *all) {
        // The key makes the info and the value gives its resolution: "a": {"width": 1024,
        // "height": 768} becomes an info created from "a" with 1024 x 768.
        wrenlib::wrArtPackageInfo* info = wrenlib::wrArtPackageInfo::create(entry.stringKey.c_str());
        if (info == nullptr) continue;
        const auto* resolution = engine::objectCast<engine::Dictionary>(entry.value);
        info->setResolution(engine::Size(number(resolution, "width"), number(resolution, "height")));
        packages->addObject(info);
    }
    return packages;
}

const char* KrConfigSettings::getForceArtPackage() const { return stringAt("force_art_package"); }
const char* KrConfigSettings::getLocalizationConfigPath() const { return stringAt("localization_config_path"); }
const char* KrConfigSettings::getUIKitConfigPath() const { return stringAt("ui_kit_config_path"); }
const char* KrConfigSettings::getFontsConfigPath() const { return stringAt("fonts_config_path"); }
const char* KrConfigSettings::getSoundConfigPath() const { return stringAt("sound_config_path"); }
const char* KrConfigSettings::getRateUsConfigPath() const { return stringAt("rate_us_config_path"); }

} // namespace kerrow
