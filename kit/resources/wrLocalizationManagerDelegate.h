#pragma once

namespace wrenlib {

class wrLocalizationManager;

// Told by the localisation manager when tables were loaded and when the current language changed.
class wrLocalizationManagerDelegate {
public:
    virtual ~wrLocalizationManagerDelegate() = default;
    virtual void localizationWasLoadedInLocalizationManager(wrLocalizationManager* manager) {}
    virtual void languageWasChangedInLocalizationManager(wrLocalizationManager* manager) {}
};

} // namespace wrenlib
