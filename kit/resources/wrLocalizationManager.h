#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

#include <set>
#include <string>

namespace wrenlib {

class wrLocalizationManagerDelegate;

// One string table per supported language, the current language, look-up of (path) keys in the
// current language, language-specific file names, and delegates told of loads and language
// changes. Delegates are not retained: a delegate removes itself before it is destroyed.
class wrLocalizationManager {
public:
    using Callback = void (wrLocalizationManagerDelegate::*)(wrLocalizationManager*);

    static wrLocalizationManager* getInstance();

    // Parses the configuration and its tables, makes the default language current and tells
    // every delegate (loaded, then language changed). False leaves everything as it was.
    bool loadLocalization(const char* path);
    // The parsing step alone; the current language is absent afterwards.
    bool parseLocalizationData(const char* path);
    // Forgets languages and tables (the delegates stay).
    void unloadLocalization();

    // The empty text when absent.
    const char* getDefaultLanguage() const;
    const char* getCurrentLanguage() const;
    // A new autoreleased array of the codes whose tables loaded, in load order.
    engine::Array* getAvailableLanguages() const;
    // False (and no notification) for a code that is not available or is already current.
    bool setCurrentLanguage(const char* code);

    // The text for the key ("section/entry" walks nested objects) in the current language; the
    // key itself when there is none. Valid while the tables stay loaded (or as the key lives).
    const char* getLocalizedString(const char* key) const;
    // Whether getLocalizedString found no text for this key (with a table loaded) at some time
    // since the process began: a screen showing it shows a key instead of its text.
    bool wasMissing(const std::string& key) const;
    // name-<language>.<ext> as a full path through the file utilities, whether or not it exists.
    // Valid until the current autorelease pool drains.
    const char* getLocalizedFilename(const char* name) const;

    void addDelegate(wrLocalizationManagerDelegate* delegate);
    void removeDelegate(wrLocalizationManagerDelegate* delegate);
    bool containsDelegate(wrLocalizationManagerDelegate* delegate) const;
    // Calls the operation on every registered delegate, in registration order. Delegates added
    // during the round are not called in it; delegates removed during it are not called any more.
    void dispatchCallback(Callback callback);

    wrLocalizationManager(const wrLocalizationManager&) = delete;
    wrLocalizationManager& operator=(const wrLocalizationManager&) = delete;

private:
    wrLocalizationManager();
    ~wrLocalizationManager();
    // The current language's text for the key; null when it has none.
    const char* lookUp(const char* key) const;

    engine::Retained<engine::String> m_defaultLanguage;
    engine::Retained<engine::String> m_currentLanguage;
    engine::Retained<engine::Array> m_availableLanguages;
    engine::Retained<engine::Dictionary> m_tables;
    engine::Retained<engine::Array> m_delegates;
    mutable std::set<std::string> m_missingKeys;
};

} // namespace wrenlib
