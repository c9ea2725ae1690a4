#pragma once

#include "app/KrApplicationDelegate.h"
#include "app/KrConfigSettings.h"
#include "engine/base/Retained.h"
#include "kit/resources/wrArtPackageHandler.h"

namespace kerrow {

// The game's start-up coordinator. On first use it reads the package's config.json and becomes
// the first application delegate; init() hands each configured file to its owner and starts the
// services. While the host activity is out of focus four reminders are pending (1, 3, 7 and 30
// days ahead, each under its day count as id).
class KrGameManager : public KrApplicationDelegate {
public:
    static KrGameManager* getInstance();

    // Schedules the four reminders, each with a freshly drawn text.
    void applicationWillResignActive() override;
    // Cancels the four reminders.
    void applicationDidBecomeActive() override;
    // Borrowed; lives as long as the manager.
    virtual KrConfigSettings* getConfigSettings() const { return m_config.get(); }
    // Borrowed; the art package chosen at start-up.
    wrenlib::wrArtPackageHandler* getArtPackageHandler() const { return m_artPackageHandler.get(); }
    virtual ~KrGameManager();

    // The start-up sequence: art package (design resolution, content scale), fonts, sound,
    // localisation, UI builder, the game's loaders, analytics sessions, rate-us; then the
    // reminders left from an earlier run are cancelled. False, with nothing started, when
    // config.json is missing or lacks a key (the package is broken).
    bool init();
    // The first key of config.json that is missing or of the wrong type ("config.json" when the
    // file cannot be read or holds no object); null when all are there.
    const char* findMissingKey() const;

    // Days ahead of each reminder, in scheduling order; each is also the reminder's id.
    static constexpr int kReminderDays[] = {1, 3, 7, 30};

    KrGameManager(const KrGameManager&) = delete;
    KrGameManager& operator=(const KrGameManager&) = delete;

protected:
    KrGameManager();

private:
    engine::Retained<KrConfigSettings> m_config;
    engine::Retained<wrenlib::wrArtPackageHandler> m_artPackageHandler;
};

} // namespace kerrow
