/*
 * Loads a table of texts for each language and answers look-ups in the current one. A
 * configuration file names the default language and the table files; parsing builds everything in
 * locals and swaps it in at the end, so a bad file leaves the loaded state alone. Delegates are
 * held as boxed raw pointers and told after a load and after a language change. Keys without a
 * text are noted and returned as they are.
 */
#include "kit/resources/wrLocalizationManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "kit/coding/wrArray.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrValue.h"
#include "kit/resources/wrLocalizationManagerDelegate.h"

#include <cstring>
#include <string>
#include <vector>

namespace wrenlib {

wrLocalizationManager* wrLocalizationManager::getInstance() {
    static wrLocalizationManager instance;
    return &instance;
}

wrLocalizationManager::wrLocalizationManager() {
    m_delegates = new engine::Array();
    // The member keeps its own reference, so the creation reference is dropped.
    m_delegates->release();
}

wrLocalizationManager::~wrLocalizationManager() = default;

bool wrLocalizationManager::parseLocalizationData(const char* path) {
    if (path == nullptr) return false;
    engine::AutoreleasePoolScope pool;
    auto* config =
        engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path));
    if (config == nullptr) return false;
    auto* defaultLanguage = engine::objectCast<engine::String>(config->objectForKey("default_language"));
    if (defaultLanguage == nullptr || defaultLanguage->empty()) return false;
    auto* supported = engine::objectCast<engine::Dictionary>(config->objectForKey("supported_languages"));
    // The default language has to be listed as supported; whether its table can be read is checked
    // after the loop.
    if (supported == nullptr || supported->objectForKey(defaultLanguage->getString()) == nullptr) return false;

    const std::string given(path);
    const std::size_t slash = given.rfind('/');
    // Table files are named relative to the configuration file: "i18n/config.json" listing
    // "en.json" reads "i18n/en.json".
    const std::string directory = slash == std::string::npos ? std::string() : given.substr(0, slash);

    engine::Array* languages = engine::Array::create();
    engine::Dictionary* tables = engine::Dictionary::create();
    for (const auto& entry : *supported) {
        auto* file = engine::objectCast<engine::String>(entry.value);
        if (file == nullptr) continue;
        const std::string tablePath = directory.empty() ? file->getString() : directory + "/" + file->getString();
        auto* table =
            engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, tablePath.c_str()));
        // A language whose table cannot be read is dropped from the available ones instead of
        // failing the load.
        if (table == nullptr) continue;
        tables->setObject(table, entry.stringKey);
        languages->addObject(engine::String::create(entry.stringKey));
    }
    if (tables->empty() || tables->objectForKey(defaultLanguage->getString()) == nullptr) return false;

    // Nothing was changed before this point. It also clears the current language, so after parsing
    // alone getLocalizedString returns keys until a language is set.
    unloadLocalization();
    // The new containers are autoreleased into the local pool; these members keep them alive once
    // it drains.
    m_availableLanguages = languages;
    m_defaultLanguage = engine::String::create(defaultLanguage->getString());
    m_tables = tables;
    return true;
}

bool wrLocalizationManager::loadLocalization(const char* path) {
    if (!parseLocalizationData(path)) return false;
    // Set before the callbacks so that delegates can already look up texts. They hear of the load
    // first, then of the language, even if the language is the same as before.
    m_currentLanguage = engine::String::create(m_defaultLanguage->getString());
    dispatchCallback(&wrLocalizationManagerDelegate::localizationWasLoadedInLocalizationManager);
    dispatchCallback(&wrLocalizationManagerDelegate::languageWasChangedInLocalizationManager);
    return true;
}

// Delegates and noted missing keys are left as they are.
void wrLocalizationManager::unloadLocalization() {
    m_defaultLanguage.reset();
    m_currentLanguage.reset();
    m_availableLanguages.reset();
    m_tables.reset();
}

const char* wrLocalizationManager::getDefaultLanguage() const {
    return m_defaultLanguage ? m_defaultLanguage->getCString() : "";
}

const char* wrLocalizationManager::getCurrentLanguage() const {
    return m_currentLanguage ? m_currentLanguage->getCString() : "";
}

engine::Array* wrLocalizationManager::getAvailableLanguages() const {
    // Hands out a fresh array, so changes made by the caller do not reach the manager's own list.
    engine::Array* languages = engine::Array::create();
    if (m_availableLanguages) languages->addObjectsFromArray(m_availableLanguages);
    return languages;
}

bool wrLocalizationManager::setCurrentLanguage(const char* code) {
    if (code == nullptr || !m_availableLanguages) return false;
    bool available = false;
    for (engine::Object* entry : *m_availableLanguages) {
        if (static_cast<engine::String*>(entry)->getString() == code) available = true;
    }
    if (!available) return false;
    // Choosing the language already in use answers false and sends no callback.
    if (m_currentLanguage && m_currentLanguage->getString() == code) return false;
    m_currentLanguage = engine::String::create(code);
    dispatchCallback(&wrLocalizationManagerDelegate::languageWasChangedInLocalizationManager);
    return true;
}

const char* wrLocalizationManager::getLocalizedString(const char* key) const {
    if (key == nullptr) return nullptr;
    // Without tables or a current language the key is not noted as missing, since no look-up took
    // place.
    if (!m_tables || key[0] == '\0' || !m_currentLanguage) return key;
    const char* text = lookUp(key);
    if (text != nullptr) return text;
    m_missingKeys.insert(key);
    return key;
}

bool wrLocalizationManager::wasMissing(const std::string& key) const { return m_missingKeys.count(key) != 0; }

// Walks nested dictionaries from the current language's table. For "menu/play" the leaf is "play"
// and the walk is "menu": the loop fetches the "menu" dictionary, finds no further slash and
// stops, then the leaf is looked up in it. Callers must have checked that the tables and the
// current language are set. The result points into the stored string, so it lasts no longer than
// that string does.
const char* wrLocalizationManager::lookUp(const char* key) const {
    engine::Object* object = m_tables->objectForKey(m_currentLanguage->getString());
    if (engine::objectCast<engine::Dictionary>(object) == nullptr) return nullptr;

    const std::string_view whole(key);
    if (whole.find('/') == std::string_view::npos && whole.find('\\') == std::string_view::npos) {
        object = static_cast<engine::Dictionary*>(object)->objectForKey(whole);
    } else {
        // The last component is split off at either separator; the walk before it uses "/".
        const std::size_t last = whole.find_last_of("/\\");
        const std::string_view leaf = whole.substr(last + 1);
        std::string_view walk = whole.substr(0, last);
        while (true) {
            const std::size_t slash = walk.find('/');
            // With no slash left, substr(0, npos) takes the rest of the walk as the final
            // component.
            const std::string_view component = walk.substr(0, slash);
            // A text met halfway is not a dictionary, so a key that goes on beneath it counts as
            // not found.
            auto* dictionary = engine::objectCast<engine::Dictionary>(object);
            object = dictionary != nullptr ? dictionary->objectForKey(component) : nullptr;
            if (object == nullptr) return nullptr;
            if (slash == std::string_view::npos) break;
            walk.remove_prefix(slash + 1);
        }
        auto* dictionary = engine::objectCast<engine::Dictionary>(object);
        object = dictionary != nullptr ? dictionary->objectForKey(leaf) : nullptr;
    }
    // A key that ends on a dictionary or a number has no text and counts as missing too.
    auto* text = engine::objectCast<engine::String>(object);
    return text != nullptr ? text->getCString() : nullptr;
}

const char* wrLocalizationManager::getLocalizedFilename(const char* name) const {
    if (name == nullptr) return nullptr;
    const std::string whole(name);
    const std::size_t dot = whole.rfind('.');
    const std::string base = dot == std::string::npos ? whole : whole.substr(0, dot);
    const std::string extension = dot == std::string::npos ? whole : whole.substr(dot + 1);
    // With "en" as the current language, "logo.png" becomes "logo-en.png" before the file look-up
    // resolves it.
    const std::string localized = base + "-" + getCurrentLanguage() + "." + extension;
    // The returned text belongs to an autoreleased string; callers that need it beyond the current
    // pool must copy it.
    return engine::String::create(engine::FileUtils::getInstance()->fullPathForFilename(localized))->getCString();
}

// The delegate is not retained, so it has to be removed before it is destroyed. Adding it twice
// has no effect.
void wrLocalizationManager::addDelegate(wrLocalizationManagerDelegate* delegate) {
    if (delegate == nullptr || containsDelegate(delegate)) return;
    m_delegates->addObject(wrValue::createWithPointer(delegate));
}

void wrLocalizationManager::removeDelegate(wrLocalizationManagerDelegate* delegate) {
    if (delegate == nullptr) return;
    // A fresh box finds the stored one because wrValue compares the held addresses.
    wrArray::removeObject(m_delegates, wrValue::createWithPointer(delegate));
}

bool wrLocalizationManager::containsDelegate(wrLocalizationManagerDelegate* delegate) const {
    if (delegate == nullptr) return false;
    return wrArray::containsObject(m_delegates, wrValue::createWithPointer(delegate));
}

void wrLocalizationManager::dispatchCallback(Callback callback) {
    if (callback == nullptr) return;
    // Drains the copy of the list and the boxes that containsDelegate makes for each check.
    engine::AutoreleasePoolScope pool;
    // Callbacks may add or remove delegates, so the loop runs over a copy; a delegate added during
    // the round is first called in the next one.
    engine::Array* round = wrArray::createWithArray(m_delegates);
    for (engine::Object* entry : *round) {
        // The cast must name the same pointer type that addDelegate boxed, because the address
        // went through void*.
        auto* delegate = static_cast<wrLocalizationManagerDelegate*>(static_cast<wrValue*>(entry)->getPointerValue());
        // A delegate removed earlier in this round may already be gone.
        if (!containsDelegate(delegate)) continue;
        (delegate->*callback)(this);
    }
}

} // namespace wrenlib
