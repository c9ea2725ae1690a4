/*
 * Backs the shared game state with the user-defaults store: each getter of a flag reads the store
 * directly, while the best result is read once at construction and cached. Each setter here
 * flushes at once, so a change does not wait for a later save. A finished game goes through
 * storeResult, which feeds the statistics first and then the best result.
 */
#include "game/play/KrGlobalData.h"

#include "engine/data/UserDefault.h"

namespace kerrow {

namespace {

constexpr const char* kBestResultKey = "best_result";
constexpr const char* kTutorialKey = "is_tutorial";
constexpr const char* kSoundOnKey = "is_sound_on";

} // namespace

KrGlobalData* KrGlobalData::getInstance() {
    // A subclass only to reach the protected constructor from here.
    struct Instance : KrGlobalData {};
    static Instance instance;
    return &instance;
}

KrGlobalData::KrGlobalData()
    : m_maxResult(engine::UserDefault::getInstance()->getIntegerForKey(kBestResultKey, 0)) {
    // Built in the body because m_statisticsData is declared before m_maxResult: in the
    // initialiser list it would be seeded before the best result had been read.
    m_statisticsData = KrStatisticsData::create(m_maxResult);
}

KrGlobalData::~KrGlobalData() = default;

void KrGlobalData::setMaxResult(int result) {
    if (result > m_maxResult) m_maxResult = result;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kBestResultKey, m_maxResult);
    store->flush();
}

void KrGlobalData::setIsTutorial(bool tutorial) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kTutorialKey, tutorial);
    store->flush();
}

void KrGlobalData::storeResult(int result) {
    m_statisticsData->addResult(result);
    setMaxResult(result);
}

bool KrGlobalData::getIsTutorial() { return engine::UserDefault::getInstance()->getBoolForKey(kTutorialKey, true); }

bool KrGlobalData::getSoundOn() { return engine::UserDefault::getInstance()->getBoolForKey(kSoundOnKey, true); }

void KrGlobalData::setSoundOn(bool on) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kSoundOnKey, on);
    store->flush();
}

} // namespace kerrow
