#include "game/play/KrGlobalData.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "tests/game/OwnWritableDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using engine::FileUtils;
using engine::UserDefault;
using kerrow::KrGlobalData;

namespace {

// A process start as far as the global data sees it: the store is read again from its file,
// and a new global data object is built.
struct Started : KrGlobalData {};

class KrGlobalDataTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = gametest::useOwnWritableDirectory();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath("");
        engine::AutoreleasePool::current()->drain();
    }
    static std::unique_ptr<KrGlobalData> restart() {
        UserDefault::destroyInstance();
        return std::make_unique<Started>();
    }
    std::string m_dir;
};

TEST_F(KrGlobalDataTest, FreshInstallation) {
    auto data = restart();
    EXPECT_TRUE(KrGlobalData::getIsTutorial());
    EXPECT_TRUE(KrGlobalData::getSoundOn());
    EXPECT_EQ(data->getMaxResult(), 0);
    EXPECT_EQ(data->getLastGuessedBugs(), 0);
    EXPECT_FALSE(data->getGameBugClicked());
    EXPECT_FALSE(data->getShouldRotate());
    ASSERT_NE(data->getStatisticsData(), nullptr);
    EXPECT_EQ(data->getStatisticsData()->getResults()->count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "statistics.dat"));
}

TEST_F(KrGlobalDataTest, BestResultOnlyGrowsAndIsAlwaysWritten) {
    struct Step {
        int set;
        int best;
    };
    const Step steps[] = {{12, 12}, {5, 12}, {12, 12}, {-4, 12}, {30, 30}, {0, 30}};
    auto data = restart();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        // A value in memory that differs from the best shows whether the setter wrote.
        UserDefault::getInstance()->setIntegerForKey("best_result", -1);
        data->setMaxResult(s.set);
        EXPECT_EQ(data->getMaxResult(), s.best);
        UserDefault::destroyInstance(); // what is on disk, not just in memory
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("best_result", -2), s.best);
    }
}

TEST_F(KrGlobalDataTest, PersistedValuesSurviveARestartAndTheRestStartsCleared) {
    struct Case {
        bool tutorial;
        bool sound;
        int best;
    };
    const Case cases[] = {{false, false, 42}, {true, false, 7}, {false, true, 100}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // A fresh installation for each case.
        UserDefault::destroyInstance();
        std::filesystem::remove(UserDefault::getInstance()->getFilePath());
        std::filesystem::remove(m_dir + "statistics.dat");
        {
            auto data = restart();
            data->setIsTutorial(c.tutorial);
            KrGlobalData::setSoundOn(c.sound);
            data->setMaxResult(c.best);
            data->setLastGuessedBugs(9);
            data->setGameBugClicked(true);
            data->setShouldRotate(true);
        }
        auto data = restart();
        EXPECT_EQ(KrGlobalData::getIsTutorial(), c.tutorial);
        EXPECT_EQ(KrGlobalData::getSoundOn(), c.sound);
        EXPECT_EQ(data->getMaxResult(), c.best);
        EXPECT_EQ(data->getLastGuessedBugs(), 0);
        EXPECT_FALSE(data->getGameBugClicked());
        EXPECT_FALSE(data->getShouldRotate());
    }
}

// The statistics of a first run with no statistics file start with the stored best result;
// an existing file is read as it is.
TEST_F(KrGlobalDataTest, StatisticsStartWithTheBestResultWhenThereIsNoFile) {
    UserDefault::getInstance()->setIntegerForKey("best_result", 42);
    UserDefault::getInstance()->flush();
    auto data = restart();
    EXPECT_EQ(data->getMaxResult(), 42);
    ASSERT_EQ(data->getStatisticsData()->getResults()->count(), 1u);
    EXPECT_EQ(data->getStatisticsData()->getMaxResult(), 42);
    EXPECT_TRUE(std::filesystem::exists(m_dir + "statistics.dat"));

    data->getStatisticsData()->addResult(3);
    auto again = restart();
    EXPECT_EQ(again->getStatisticsData()->getResults()->count(), 2u);
}

TEST_F(KrGlobalDataTest, OneInstance) {
    KrGlobalData* first = KrGlobalData::getInstance();
    EXPECT_EQ(KrGlobalData::getInstance(), first);
    EXPECT_NE(first->getStatisticsData(), nullptr);
}

} // namespace

TEST_F(KrGlobalDataTest, StoringAResultAppendsItAndRaisesTheBest) {
    auto data = restart();
    data->setMaxResult(10);
    data->storeResult(7);
    data->storeResult(14);
    EXPECT_EQ(data->getMaxResult(), 14);
    // What a restart reads back: the file and the store, not the memory.
    auto again = restart();
    EXPECT_EQ(again->getMaxResult(), 14);
    const engine::Array* results = again->getStatisticsData()->getResults();
    ASSERT_EQ(results->count(), 2u);
    EXPECT_EQ(dynamic_cast<engine::Float*>(results->objectAtIndex(0))->getValue(), 7.0f);
    EXPECT_EQ(dynamic_cast<engine::Float*>(results->objectAtIndex(1))->getValue(), 14.0f);
}
