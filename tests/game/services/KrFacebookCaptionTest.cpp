/*
 * Checks how the caption of a Facebook share is made: which translated formats are accepted for
 * one integer and two strings, what text results when a format is refused, and what a finished
 * share item holds. The first two tests call static functions and need no setup. The last one
 * loads a language table before it asks the singleton for an item, because name and caption come
 * from the current language.
 */
#include "engine/base/AutoreleasePool.h"
#include "game/services/KrBuildSettings.h"
#include "game/services/KrFacebook.h"
#include "kit/resources/wrLocalizationManager.h"
#include "tests/game/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

using kerrow::KrFacebook;

TEST(KrFacebookCaption, FormatsThatFitTheArguments) {
    struct Case {
        const char* format;
        bool valid;
    };
    // The arguments are one int followed by two strings. Numbered conversions may reorder or
    // repeat them, but must use all three and may not be mixed with plain ones. Field sizes have a
    // limit: 10 and .20 pass, 999 and .100 do not. A star is refused because it would take an
    // argument of its own.
    const Case cases[] = {
        {"%d bugs, %s, like a %s", true},
        {"%i %s %s", true},
        {"100%% sure: %d %s %s", true},
        {"%-5d|%10s|%.20s", true},
        {"%3$s weighs %2$s after %1$d bugs", true},
        {"%1$d %1$d %2$s %3$s", true},
        // Wrong kinds, counts or forms.
        {"%s %s %s", false},
        {"%d %s", false},
        {"%d %s %s %s", false},
        {"%d %d %s", false},
        {"%ld %s %s", false},
        {"%d %s %n", false},
        {"%x %s %s", false},
        {"%d %s %s%", false},
        {"%*d %s %s", false},
        {"%d %.*s %s", false},
        {"%999d %s %s", false},
        {"%d %s %.100s", false},
        {"%1$d %2$s", false},
        {"%1$d %s %3$s", false},
        {"%4$s %1$d %2$s %3$s", false},
        {"%0$d %2$s %3$s", false},
        {"%1$s %2$s %3$s", false},
        {"", false},
        {"no conversions", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KrFacebook::isCaptionFormatValid(c.format), c.valid) << c.format;
    }
    EXPECT_FALSE(KrFacebook::isCaptionFormatValid(nullptr));
}

TEST(KrFacebookCaption, UnfitFormatsGiveTheFixedForm) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // A refused format gives the three arguments joined by " - ". The percent sign in "owl%" shows
    // that arguments are inserted as plain text and are not read as a format again.
    const Case cases[] = {
        {"%d bugs: %s (%s)", "37 bugs: 1.2 kg (owl%)"},
        {"%3$s/%2$s/%1$d", "owl%/1.2 kg/37"},
        {"%s%s%n%x", "37 - 1.2 kg - owl%"},
        {"%s %s %s", "37 - 1.2 kg - owl%"},
        {nullptr, "37 - 1.2 kg - owl%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KrFacebook::formatCaption(c.format, 37, "1.2 kg", "owl%"), c.expected)
            << (c.format ? c.format : "null");
    }
    // Null strings count as empty, so only the number and the two spaces of the format remain.
    EXPECT_EQ(KrFacebook::formatCaption("%d %s %s", 1, nullptr, nullptr), "1  ");
}

TEST(KrFacebookCaption, ShareItemFromEachTable) {
    struct Case {
        const char* language;
        const char* name;
        const char* caption;
    };
    // The German caption names the third argument first, which needs numbered conversions in its
    // table.
    const Case cases[] = {
        {"en", "Ladybug Brain", "I found 12 ladybugs: my brain weighs 3 g, like a bee!"},
        {"de", "Marienkäfer-Gehirn", "Wie ein bee: 12 Marienkäfer, mein Gehirn wiegt 3 g."},
        {"xx", "%s%s%n", "12 - 3 g - bee"},  // a hostile translation is not used as a format
    };
    for (const Case& c : cases) {
        // A pool for each case releases the autoreleased objects of one language before the next
        // table is loaded.
        engine::AutoreleasePoolScope pool;
        servicestest::loadLocalization(c.language);
        wrenlib::wrFacebookShareItem* item = KrFacebook::getInstance()->getShareData(12, "3 g", "bee");
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getAppName(), nullptr);
        ASSERT_NE(item->getCaption(), nullptr);
        ASSERT_NE(item->getLink(), nullptr);
        EXPECT_EQ(item->getAppName()->getString(), c.name) << c.language;
        EXPECT_EQ(item->getCaption()->getString(), c.caption) << c.language;
        EXPECT_STREQ(item->getLink()->getCString(), kerrow::KrMarketLink);
        EXPECT_EQ(item->getDescription(), nullptr);
        EXPECT_EQ(item->getPicture(), nullptr);
    }
}
