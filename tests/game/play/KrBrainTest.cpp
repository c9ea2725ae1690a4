// The brain scale: animal names and weights of a throw-away table, in the current language.
#include "game/play/KrBrain.h"

#include "tests/game/play/ResultScreensTest.h"

#include <gtest/gtest.h>

#include <string>

using kerrow::KrBrain;

namespace {

// A scale of its own, read from the package as it is now (the process's one is read once).
struct FreshBrain : KrBrain {};

std::string text(engine::String* value) { return value != nullptr ? value->getString() : "<null>"; }

class KrBrainTest : public playtest::ResultScreensTest {
protected:
    void SetUp() override {
        ResultScreensTest::SetUp();
        if (HasFatalFailure()) return;
        m_package->write("settings/animals.json", R"([
 {"animal": "animals/ant", "weight": 4.5},
 {"animal": "animals/bee", "weight": 12},
 {"animal": "animals/cat", "weight": 0.05},
 {"animal": "animals/bee", "weight": 7800.25},
 {"animal": "animals/yak", "weight": 100.0},
 {"weight": 3},
 {"animal": "animals/ant"},
 {"animal": 5, "weight": "heavy"},
 "no entry"])");
    }
};

TEST_F(KrBrainTest, AnimalAndWeightOfEachResult) {
    struct Case {
        int result;
        const char* animal;
        const char* weight;
    };
    const Case cases[] = {
        {1, "Ant", "4.50 grams"},    // a fraction: two decimals
        {2, "Bee", "12 grams"},      // whole: no decimals
        {3, "Cat", "0.05 grams"},
        {4, "Bee", "7800.25 grams"},
        {5, "animals/yak", "100 grams"},  // an untranslated key shows as it is
        {6, "<null>", "3 grams"},    // no animal
        {7, "Ant", "<null>"},        // no weight
        {8, "<null>", "<null>"},     // neither of the right kind
        {9, "<null>", "<null>"},     // no object
        {0, "<null>", "<null>"},     // outside the scale
        {10, "<null>", "<null>"},
        {-3, "<null>", "<null>"},
    };
    FreshBrain brain;
    for (const Case& c : cases) {
        EXPECT_EQ(text(brain.getAnimal(c.result)), c.animal) << c.result;
        EXPECT_EQ(text(brain.getWeight(c.result)), c.weight) << c.result;
    }
}

TEST_F(KrBrainTest, NamesAndUnitFollowTheLanguage) {
    FreshBrain brain;
    ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    EXPECT_EQ(text(brain.getAnimal(1)), "Ameise");
    EXPECT_EQ(text(brain.getWeight(1)), "4.50 Gramm");
    EXPECT_EQ(text(brain.getAnimal(2)), "Biene");
    EXPECT_EQ(text(brain.getWeight(2)), "12 Gramm");
}

// A scale that is not there yet is read when it is first needed.
TEST_F(KrBrainTest, AScaleMissingAtTheStartIsReadLater) {
    std::filesystem::remove(m_package->path("settings/animals.json"));
    FreshBrain brain;
    EXPECT_EQ(brain.getAnimal(1), nullptr);
    m_package->write("settings/animals.json", R"([{"animal": "animals/cat", "weight": 2}])");
    EXPECT_EQ(text(brain.getAnimal(1)), "Cat");
    EXPECT_EQ(text(brain.getWeight(1)), "2 grams");
}

} // namespace
