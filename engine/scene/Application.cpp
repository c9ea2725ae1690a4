/*
 * Holds the pointer to the shared application and works out the user's language from the
 * environment. getCurrentLanguage picks the locale name and languageFromLocale maps it; run turns
 * the launch result into an exit code.
 */
#include "engine/scene/Application.h"

#include "engine/scene/Director.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // With two applications the later one is shared, so destroying the earlier must not clear the
    // pointer.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

LanguageType Application::languageFromLocale(const char* locale) {
    if (!locale) return LanguageType::English;
    // Keeps what precedes the first separator: "de_DE.UTF-8" gives "de". A name such as "C" has
    // none, stays whole, matches no entry and ends as English.
    std::string code(locale, std::strcspn(locale, "_.@-"));
    for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    struct Entry {
        const char* code;
        LanguageType language;
    };
    static const Entry kLanguages[] = {
        {"en", LanguageType::English},  {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
        {"it", LanguageType::Italian},  {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},    {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},
        {"ja", LanguageType::Japanese}, {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},   {"nb", LanguageType::Norwegian}, {"no", LanguageType::Norwegian},
        {"pl", LanguageType::Polish},
    };
    for (const Entry& e : kLanguages) {
        if (code == e.code) return e.language;
    }
    return LanguageType::English;
}

LanguageType Application::getCurrentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides even when its
        // language is unknown: LC_ALL=C with LANG=fr_FR gives English.
        if (value && *value) return languageFromLocale(value);
    }
    return LanguageType::English;
}

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

} // namespace engine
