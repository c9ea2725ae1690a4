#pragma once

namespace engine {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Norwegian,
    Polish,
};

enum class TargetPlatform { Linux, Android, IOS, Windows, MacOS };

// The application the engine drives. Exactly one is meant to exist: constructing one makes it
// the shared instance (destroying it clears that). Subclasses implement the life-cycle events.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The shared instance; null when none exists.
    static Application* getInstance();

    // False stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Forwards to the director.
    virtual void setAnimationInterval(double seconds);
    // From the locale environment (LC_ALL, then LC_MESSAGES, then LANG); English when unknown.
    virtual LanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform() { return TargetPlatform::Linux; }

    // Launches: calls applicationDidFinishLaunching(); 0 when it succeeded, 1 otherwise. The
    // host drives the frames afterwards.
    virtual int run();

    // The language of a locale name such as "de_DE.UTF-8"; English when unknown.
    static LanguageType languageFromLocale(const char* locale);
};

} // namespace engine
