/*
 * Loads the localisation data and selects the language that the Java side reports. The single
 * instance stays registered with KrApplication as a delegate for as long as it lives.
 */
#include "game/services/KrLocalization.h"

#include "app/KrApplication.h"
#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "kit/resources/wrLocalizationManager.h"

namespace kerrow {

KrLocalization* KrLocalization::getInstance() {
    static KrLocalization instance;
    return &instance;
}

KrLocalization::KrLocalization() { KrApplication::getInstance()->addDelegate(this); }

KrLocalization::~KrLocalization() { KrApplication::getInstance()->removeDelegate(this); }

bool KrLocalization::init(const char* path) {
    wrenlib::wrLocalizationManager* manager = wrenlib::wrLocalizationManager::getInstance();
    manager->loadLocalization(path);
    engine::String* language = getCurrentLanguage();
    // Without a language from Java the result is false, although the data has been loaded by then;
    // the manager's current language is not set here.
    if (language == nullptr) return false;
    return manager->setCurrentLanguage(language->getCString());
}

engine::String* KrLocalization::getCurrentLanguage() const {
    return engine::JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage",
                                                     "()Ljava/lang/String;");
}

} // namespace kerrow
