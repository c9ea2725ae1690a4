#pragma once

#include "engine/base/Retained.h"
#include "game/statistics/KrStatisticsData.h"

namespace kerrow {

// The game's shared state: the result of the game just played, the best result ever, the
// tutorial and sound flags, the flag that guards the scene change at the end of a move, and the
// statistics of all games. The best result and the two flags live in the user-defaults store
// ("best_result", "is_tutorial", "is_sound_on"); the statistics in their own file.
class KrGlobalData {
public:
    // The one instance, created on first use (which reads the store and the statistics file)
    // and kept to the end of the process.
    static KrGlobalData* getInstance();

    virtual int getLastGuessedBugs() const { return m_lastGuessedBugs; }
    virtual void setLastGuessedBugs(int bugs) { m_lastGuessedBugs = bugs; }
    virtual bool getShouldRotate() const { return m_shouldRotate; }
    virtual void setShouldRotate(bool rotate) { m_shouldRotate = rotate; }
    virtual bool getGameBugClicked() const { return m_gameBugClicked; }
    virtual void setGameBugClicked(bool clicked) { m_gameBugClicked = clicked; }
    // Borrowed; lives as long as this object.
    virtual KrStatisticsData* getStatisticsData() const { return m_statisticsData.get(); }
    virtual ~KrGlobalData();

    KrGlobalData(const KrGlobalData&) = delete;
    KrGlobalData& operator=(const KrGlobalData&) = delete;

    int getMaxResult() const { return m_maxResult; }
    // The best result becomes the larger of itself and `result`; it is then written to the
    // store (even when unchanged) and the store is flushed.
    void setMaxResult(int result);
    void setIsTutorial(bool tutorial);
    // Records a finished game: appends `result` to the statistics (written at once) and raises
    // the best result to it.
    void storeResult(int result);

    // "is_tutorial", true when absent.
    static bool getIsTutorial();
    // "is_sound_on", true when absent.
    static bool getSoundOn();
    static void setSoundOn(bool on);

protected:
    // Reads the best result and the statistics (seeded with the best result when there is no
    // statistics file). Protected so that a test can build a fresh one, as a restart would.
    KrGlobalData();

private:
    int m_lastGuessedBugs = 0;
    bool m_shouldRotate = false;
    bool m_gameBugClicked = false;
    engine::Retained<KrStatisticsData> m_statisticsData;
    int m_maxResult = 0;
};

} // namespace kerrow
