/*
 * Loads the configuration when the manager is first asked for, and starts the game's services from
 * it when init() is called. init() first has the required keys checked, then passes the paths and
 * sizes to the objects that use them, so nothing is started from an incomplete file. Afterwards
 * the manager acts on focus events that reach it through KrApplication: losing focus schedules
 * reminders, and gaining it cancels them by the same ids.
 */
#include "app/KrGameManager.h"

#include "app/KrApplication.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrLadybugSpriteLoader.h"
#include "game/services/KrBuildSettings.h"
#include "game/services/KrLocalization.h"
#include "game/services/KrNotificationsSupport.h"
#include "game/services/KrRateUs.h"
#include "kit/resources/wrFontManager.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/services/wrLocalNotification.h"
#include "kit/services/wrTestFlight.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUILoaderLibrary.h"

#include <cstdio>

namespace kerrow {

namespace {

// Turns days into seconds: 7 days give 7 * 86400 = 604800, and 30 days give 2592000, which a float
// still holds exactly.
constexpr float kSecondsPerDay = 86400.0f;

// Keys whose values must be strings, in the order they are checked. An empty string passes, which
// force_art_package needs; a new path key has to be added here for init() to check it.
constexpr const char* kPathKeys[] = {"art_packages_path",       "force_art_package", "localization_config_path",
                                     "ui_kit_config_path",      "fonts_config_path", "sound_config_path",
                                     "rate_us_config_path"};

bool isSize(const engine::Object* object) {
    const auto* size = engine::objectCast<engine::Dictionary>(object);
    return size != nullptr && engine::objectCast<engine::Float>(size->objectForKey("width")) != nullptr &&
           engine::objectCast<engine::Float>(size->objectForKey("height")) != nullptr;
}

} // namespace

KrGameManager* KrGameManager::getInstance() {
    static KrGameManager instance;
    return &instance;
}

KrGameManager::KrGameManager() {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("config.json");
    m_config = KrConfigSettings::create(path.c_str());
    m_artPackageHandler = wrenlib::wrArtPackageHandler::create();
    // This call completes KrApplication's static object before the manager's own, so at exit it is
    // destroyed after the manager and the destructor can still reach it.
    KrApplication::getInstance()->addDelegate(this);
}

KrGameManager::~KrGameManager() { KrApplication::getInstance()->removeDelegate(this); }

const char* KrGameManager::findMissingKey() const {
    if (!m_config || !m_config->isLoaded()) return "config.json";
    if (!isSize(m_config->getObjectWithKeys("canvas_size", nullptr))) return "canvas_size";
    auto* packages = engine::objectCast<engine::Dictionary>(m_config->getObjectWithKeys("art_packages", nullptr));
    if (packages == nullptr || packages->empty()) return "art_packages";
    for (const engine::Dictionary::Entry& entry : *packages) {
        if (!isSize(entry.value)) return "art_packages";
    }
    for (const char* key : kPathKeys) {
        if (engine::objectCast<engine::String>(m_config->getObjectWithKeys(key, nullptr)) == nullptr) return key;
    }
    return nullptr;
}

bool KrGameManager::init() {
    // Also guards the uses of m_config below: past this point it is not null and its getters find
    // their keys.
    if (const char* missing = findMissingKey()) {
        // findMissingKey() answers "config.json" for a file that did not load, which is no key, so
        // that case has its own message.
        if (m_config && m_config->isLoaded()) {
            std::fprintf(stderr, "ladybug: the package's config.json lacks \"%s\"\n", missing);
        } else {
            std::fprintf(stderr, "ladybug: the package's config.json is missing or is no JSON object\n");
        }
        return false;
    }
    const engine::Size canvas = m_config->getCanvasSize();
    engine::Array* packages = m_config->getArtPackages();

    m_artPackageHandler->setRootPath(m_config->getArtPackagesPath());
    m_artPackageHandler->configure(canvas, false, packages, m_config->getForceArtPackage());

    wrenlib::wrFontManager::getInstance()->loadConfig(m_config->getFontsConfigPath());
    KrSoundManager::getInstance()->loadConfig(m_config->getSoundConfigPath());
    KrLocalization::getInstance()->init(m_config->getLocalizationConfigPath());
    wrenlib::wrUIBuilder::sharedUIBuilder()->init(m_config->getUIKitConfigPath());

    wrenlib::wrUILoaderLibrary* loaders = wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary();
    loaders->registerLoader("scene", wrenlib::wrNodeLoader::create());
    loaders->registerLoader("ladybug_sprite", KrLadybugSpriteLoader::create());

    wrenlib::wrTestFlight::startSession(KrTestFlightAppToken);
    wrenlib::wrFlurryKit::setSessionReportsOnCloseEnabled(true);
    wrenlib::wrFlurryKit::setSessionReportsOnPauseEnabled(true);
    wrenlib::wrFlurryKit::startSession(KrFlurryApiKey);

    KrRateUs::getInstance()->init(m_config->getRateUsConfigPath());

    // Called directly, not through KrApplication, so the other delegates get no event.
    applicationDidBecomeActive();
    return true;
}

void KrGameManager::applicationWillResignActive() {
    for (const int days : kReminderDays) {
        // One index serves both title and text, so the two belong together.
        const int index = KrNotificationsSupport::getRandomIndexForNotification();
        engine::String* title = KrNotificationsSupport::getTitleForNotification(index);
        engine::String* message = KrNotificationsSupport::getTextForNotification(index);
        wrenlib::wrLocalNotification* reminder = wrenlib::wrLocalNotification::create();
        if (reminder == nullptr) continue;
        reminder->setTitle(title);
        reminder->setMessage(message);
        reminder->setDelay(static_cast<float>(days) * kSecondsPerDay);
        // The day count is the id that applicationDidBecomeActive() cancels by. If a value is
        // dropped from kReminderDays, a reminder already pending under it is no longer cancelled.
        reminder->schedule(days);
    }
}

void KrGameManager::applicationDidBecomeActive() {
    for (const int days : kReminderDays) wrenlib::wrLocalNotification::cancelLocalNotification(days);
}

} // namespace kerrow
