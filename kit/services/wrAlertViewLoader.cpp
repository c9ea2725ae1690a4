/*
 * Turns a dictionary of layout data into an alert node. buildNode fills a wrAlertViewDef from the
 * data, translating texts through the localization manager and mapping the style and keyboard
 * names to enum values, then hands it to wrAlertView::create. Unknown names fall back to the
 * defaults instead of failing the build.
 */
#include "kit/services/wrAlertViewLoader.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrAlertView.h"
#include "kit/services/wrAlertViewDef.h"
#include "kit/ui/wrNodeLoader.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace wrenlib {

namespace {

// Looks the key up and wraps the result in a string object. A key without a translation is shown
// as it stands, so only a null key gives null.
engine::String* localized(const char* key) {
    if (key == nullptr) return nullptr;
    const char* text = wrLocalizationManager::getInstance()->getLocalizedString(key);
    return engine::String::create(text != nullptr ? text : key);
}


} // namespace

wrAlertViewLoader* wrAlertViewLoader::create() {
    auto* loader = new wrAlertViewLoader();
    loader->autorelease();
    return loader;
}

// The comparison is exact and case-sensitive: "Plain_text_input" gives the default style.
wrAlertViewStyle wrAlertViewLoader::getStyle(const char* text) {
    if (text == nullptr) return wrAlertViewStyleDefault;
    if (std::strcmp(text, "secure_text_input") == 0) return wrAlertViewStyleSecureTextInput;
    if (std::strcmp(text, "plain_text_input") == 0) return wrAlertViewStylePlainTextInput;
    if (std::strcmp(text, "login_and_password_input") == 0) return wrAlertViewStyleLoginAndPasswordInput;
    return wrAlertViewStyleDefault;
}

wrKeyboardType wrAlertViewLoader::getKeyboardType(const char* text) {
    if (text != nullptr && std::strcmp(text, "email_address") == 0) return wrKeyboardTypeEmailAddress;
    return wrKeyboardTypeDefault;
}

// Neither owner nor size is used.
engine::Node* wrAlertViewLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrAlertViewDef* def = wrAlertViewDef::create();
    def->setTitle(localized(wrNodeLoader::getString(data, "title")));
    def->setMessage(localized(wrNodeLoader::getString(data, "message")));
    def->setStyle(getStyle(wrNodeLoader::getString(data, "style")));
    def->setKeyboardType(getKeyboardType(wrNodeLoader::getString(data, "keyboard_type")));
    def->setCancelButtonIndex(wrNodeLoader::toInt(wrNodeLoader::getFloat(data, "cancel_button_index", 0)));
    // Missing data, or a value that is not an array, leaves the alert without buttons.
    auto* captions = data != nullptr ? engine::objectCast<engine::Array>(data->objectForKey("array_of_buttons")) : nullptr;
    if (captions != nullptr) {
        for (engine::Object* element : *captions) {
            // Elements that are not strings are skipped and the later ones move up: for a string,
            // a number and a string, the second string becomes button 1. The cancel index counts
            // the buttons that remain.
            if (auto* key = engine::objectCast<engine::String>(element)) def->addButton(localized(key->getCString())->getCString());
        }
    }
    return wrAlertView::create(def);
}

} // namespace wrenlib
