/*
 * Checks text labels and counting labels: layout, colours, translation, and the numbers a counter
 * shows over time. A label wraps an inner TTF or bitmap label, and the tests compare the two,
 * since the outer content size must follow each change of text, font or language. Counters are
 * driven by stepping frames by hand, with a delegate recording when they finish. The expected
 * numbers rest on a count advancing in steps of 0.05 s, with slow frames taking several steps at
 * once. One test also watches the textures and glyph uploads a long count causes.
 */
#include "engine/text/LabelBMFont.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Texture2D.h"
#include "engine/text/LabelTTF.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrLabelCounter.h"
#include "kit/widgets/wrLabelCounterDelegate.h"
#include "kit/widgets/wrLabelLoader.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <cmath>
#include <set>

using namespace wrenlib;

namespace {

// Looks through a label to the inner label that does the drawing.
class LabelTest : public widgettest::WidgetTest {
protected:
    // Gives null for a bitmap label, so calls on the result suit only labels built without
    // "bitmap".
    static engine::LabelTTF* ttf(wrLabel* label) { return dynamic_cast<engine::LabelTTF*>(label->getInnerLabel()); }
    static std::string shown(wrLabel* label) {
        if (auto* l = ttf(label)) return l->getString();
        if (auto* b = dynamic_cast<engine::LabelBMFont*>(label->getInnerLabel())) return b->getString();
        return "<none>";
    }
};

const char* const kLongText = "The quick brown fox jumps over the lazy dog while the ladybug counts its spots";

// Records how often a counter finished and which text it showed at that moment, so that a finish
// reported too early can be seen.
class CountingDelegate : public wrLabelCounterDelegate {
public:
    void labelCounterDidFinish(wrLabelCounter* counter) override {
        ++finished;
        textWhenFinished = counter->getInnerLabel()->getString();
    }
    int finished = 0;
    std::string textWhenFinished;
};

} // namespace

TEST_F(LabelTest, WrappingWidthFixesTheWidthOtherwiseOneLine) {
    auto* wrapped = buildAs<wrLabel>(std::string(R"({"__type": "label", "__data": {"content_size_x": 200, "text": ")") +
                                     kLongText + "\"}}");
    auto* line = buildAs<wrLabel>(std::string(R"({"__type": "label", "__data": {"text": ")") + kLongText + "\"}}");
    ASSERT_NE(wrapped, nullptr);
    ASSERT_NE(line, nullptr);
    // A content width in the description fixes the width, and the text grows in height. Without
    // one, the text stays on a single line as wide as it needs.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 200);
    EXPECT_GT(ttf(wrapped)->getLineCount(), 1);
    EXPECT_EQ(ttf(line)->getLineCount(), 1);
    EXPECT_GT(line->getContentSize().width, 200);
    // The widget measures its text exactly.
    EXPECT_EQ(line->getContentSize(), ttf(line)->getContentSize());
    EXPECT_GT(wrapped->getContentSize().height, line->getContentSize().height);
    // The inner label sits at the origin with its anchor at the corner, so its rectangle and the
    // widget's coincide.
    EXPECT_EQ(ttf(wrapped)->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_EQ(ttf(wrapped)->getPosition(), engine::Point(0, 0));
}

TEST_F(LabelTest, AlignmentTextsAndColourBytes) {
    struct Case {
        const char* text;
        engine::TextAlignment h;
        engine::VerticalTextAlignment v;
    };
    // Each text goes through both lookups, so "left" also shows the vertical fallback and "top"
    // the horizontal one. Unknown, empty and differently capitalised texts all give Center.
    for (const Case& c : {Case{"left", engine::TextAlignment::Left, engine::VerticalTextAlignment::Center},
                          Case{"right", engine::TextAlignment::Right, engine::VerticalTextAlignment::Center},
                          Case{"center", engine::TextAlignment::Center, engine::VerticalTextAlignment::Center},
                          Case{"", engine::TextAlignment::Center, engine::VerticalTextAlignment::Center},
                          Case{"Left", engine::TextAlignment::Center, engine::VerticalTextAlignment::Center},
                          Case{"top", engine::TextAlignment::Center, engine::VerticalTextAlignment::Top},
                          Case{"bottom", engine::TextAlignment::Center, engine::VerticalTextAlignment::Bottom}}) {
        EXPECT_EQ(wrLabelLoader::getHorizontalAlignment(c.text), c.h) << c.text;
        EXPECT_EQ(wrLabelLoader::getVerticalAlignment(c.text), c.v) << c.text;
    }
    // Colour values are cut, not rounded: 255.9 becomes 255 and 12.7 becomes 12. The unknown
    // horizontal alignment falls back to Center without failing the build.
    auto* label = buildAs<wrLabel>(R"({"__type": "label", "__data": {"text": "a", "alignment_x": "bogus",
        "alignment_y": "bottom", "content_size_x": 100, "font_color_red": 255.9, "font_color_green": 12.7,
        "font_color_blue": 0}})");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ttf(label)->getHorizontalAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(ttf(label)->getVerticalAlignment(), engine::VerticalTextAlignment::Bottom);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 12, 0}));
    // A colour set later has to be passed on to the inner label, which draws the text.
    label->setColor(engine::Color3B{1, 2, 3});
    EXPECT_EQ(ttf(label)->getColor(), (engine::Color3B{1, 2, 3}));
}

TEST_F(LabelTest, BitmapLabelsKeepTheirFontColours) {
    // The font is named by its full path in the fixtures, whose directory is set at build time.
    const std::string fnt = std::string(LB_TEST_FIXTURES) + "/bmfont/blocks.fnt";
    auto* label = buildAs<wrLabel>(R"({"__type": "label", "__data": {"text": "AB", "bitmap": true, "font_name": ")" +
                                   fnt + R"(", "font_color_red": 10, "font_color_green": 10, "font_color_blue": 10}})");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isBitmap());
    auto* inner = dynamic_cast<engine::LabelBMFont*>(label->getInnerLabel());
    ASSERT_NE(inner, nullptr);
    // The described colour of 10, 10, 10 is not applied; white leaves the font's own colours
    // unchanged.
    EXPECT_EQ(inner->getColor(), engine::Color3B::white());
    EXPECT_EQ(inner->getString(), "AB");
    EXPECT_EQ(label->getContentSize(), inner->getContentSize());
    EXPECT_GT(label->getContentSize().width, 0);
    // A bitmap font that cannot be loaded gives no label.
    EXPECT_EQ(build(R"({"__type": "label", "__data": {"text": "AB", "bitmap": true, "font_name": "missing.fnt"}})"),
              nullptr);
}

TEST_F(LabelTest, LocalisedLabelsFollowTheLanguage) {
    // Both labels have the same text and differ in the localized flag, so any difference in what
    // they show comes from translation.
    auto* localized = place<wrLabel>(R"({"__type": "label", "__data": {"text": "menu/play", "localized": true,
        "font_name": "font/main"}})");
    auto* plain = place<wrLabel>(R"({"__type": "label", "__data": {"text": "menu/play", "font_name": "font/main"}})");
    ASSERT_NE(localized, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(shown(localized), "Play");
    EXPECT_EQ(shown(plain), "menu/play");
    // The font key is translated, then mapped by the font manager.
    EXPECT_EQ(ttf(localized)->getFontName(), "DejaVuSans");
    // Taken before the switch, to show that the longer German text is measured again.
    const float englishWidth = localized->getContentSize().width;

    // The labels are already on stage and must change by themselves, without being rebuilt.
    ASSERT_TRUE(wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    EXPECT_EQ(shown(localized), "Spielen jetzt");
    EXPECT_GT(localized->getContentSize().width, englishWidth);
    EXPECT_EQ(localized->getContentSize(), ttf(localized)->getContentSize());
    EXPECT_EQ(shown(plain), "menu/play");
    // The font name is mapped for the current language in both labels, so the plain one also turns
    // bold although its text stays the same.
    EXPECT_EQ(ttf(plain)->getFontName(), "DejaVuSans-Bold");
    EXPECT_EQ(ttf(localized)->getFontName(), "DejaVuSans-Bold");
    // The stored text stays the key.
    EXPECT_STREQ(localized->getText()->getCString(), "menu/play");
    EXPECT_STREQ(localized->getLocalizedText()->getCString(), "Spielen jetzt");

    // Switching localisation off shows the key; on again the translation.
    localized->setLocalized(false);
    EXPECT_EQ(shown(localized), "menu/play");
    plain->setLocalized(true);
    EXPECT_EQ(shown(plain), "Spielen jetzt");
}

TEST_F(LabelTest, TextFontAndSizeChangesKeepTheContentSize) {
    auto* label = buildAs<wrLabel>(R"({"__type": "label", "__data": {"text": "Score"}})");
    ASSERT_NE(label, nullptr);
    const engine::Size before = label->getContentSize();
    // The cast picks the overload that takes a String. Null changes nothing, so the old text
    // stays.
    label->setText(static_cast<engine::String*>(nullptr));
    EXPECT_EQ(shown(label), "Score");
    label->setText(engine::String::createWithFormat("%d", 12345));
    EXPECT_EQ(shown(label), "12345");
    EXPECT_STREQ(label->getText()->getCString(), "12345");
    label->setFontSize(40);
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    EXPECT_GT(label->getContentSize().height, before.height);
    EXPECT_EQ(label->getContentSize(), ttf(label)->getContentSize());
    // The name given is a key that the font manager maps to a real font; the label keeps the key,
    // as the check after the null call shows.
    label->setFontName("count_font");
    EXPECT_EQ(ttf(label)->getFontName(), "DejaVuSansMono");
    EXPECT_EQ(label->getContentSize(), ttf(label)->getContentSize());
    label->setFontName(static_cast<engine::String*>(nullptr));
    EXPECT_STREQ(label->getFontName()->getCString(), "count_font");

    // A label without a text builds with a null stored text and shows an empty string, so callers
    // of getText have to expect null.
    auto* empty = buildAs<wrLabel>(R"({"__type": "label", "__data": {}})");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getText(), nullptr);
    EXPECT_EQ(shown(empty), "");
}

TEST_F(LabelTest, CounterCountsDownInWholeSteps) {
    // 0.5 s gives ten steps of 0.05 s, so each step takes off exactly 1.
    auto* counter = place<wrLabelCounter>(R"({"__type": "label_counter", "__data": {"start_value": 10,
        "final_value": 0, "duration": 0.5}})");
    ASSERT_NE(counter, nullptr);
    CountingDelegate delegate;
    counter->setDelegate(&delegate);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "10");
    counter->run();

    std::vector<std::string> texts{counter->getInnerLabel()->getString()};
    int finishedWhenZeroFirstShown = -1;
    // Stops at the first finish; the frame limit keeps a counter that never finishes from hanging
    // the test.
    for (int frame = 0; frame < 120 && delegate.finished == 0; ++frame) {
        step();
        const std::string text = counter->getInnerLabel()->getString();
        if (text != texts.back()) {
            texts.push_back(text);
            // Notes whether the delegate had already been told in the frame where "0" first
            // appeared. The value 0 means the last number is shown before the finish is reported.
            if (text == "0") finishedWhenZeroFirstShown = delegate.finished;
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(finishedWhenZeroFirstShown, 0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(delegate.textWhenFinished, "0");
    EXPECT_FALSE(counter->isCounting());
    // More frames after the end must not report a second finish.
    step(30);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(counter->getContentSize(), counter->getInnerLabel()->getContentSize());
}

// Counting for 2 s shows dozens of numbers: the label uploads each new glyph once into the shared
// pages and makes no texture.
TEST_F(LabelTest, CountingForTwoSecondsMakesNoTextures) {
    auto* counter = place<wrLabelCounter>(R"({"__type": "label_counter", "__data": {"text": "%d moves",
        "start_value": 0, "final_value": 987, "duration": 2}})");
    ASSERT_NE(counter, nullptr);
    // Draws the starting text first, so that the glyph page exists before the textures are listed.
    step();
    engine::LabelTTF* label = counter->getInnerLabel();
    EXPECT_FALSE(label->getGlyphQuads().empty());
    engine::Texture2D* page = label->getTexture();
    const std::vector<engine::Texture2D*> before = engine::Texture2D::allTextures();
    const std::set<engine::Texture2D*> existing(before.begin(), before.end());
    const std::size_t uploads = engine::AtlasPages::getInstance()->getUploadCount();
    counter->run();
    std::set<std::string> texts;
    std::set<char> characters;
    std::set<engine::Texture2D*> made;
    for (int frame = 0; frame < 150 && counter->isCounting(); ++frame) {
        step();
        texts.insert(label->getString());
        for (char c : label->getString()) characters.insert(c);
        // Checked in every frame, so a texture that is made during the count and gone by its end
        // is still noticed.
        for (engine::Texture2D* texture : engine::Texture2D::allTextures()) {
            if (existing.count(texture) == 0) made.insert(texture);
        }
        EXPECT_EQ(label->getTexture(), page);
    }
    // Each of these texts was a texture of its own when labels rendered their whole text.
    EXPECT_GT(texts.size(), 30u);
    EXPECT_EQ(label->getString(), "987 moves");
    EXPECT_TRUE(made.empty()) << made.size() << " textures made while counting";
    EXPECT_EQ(engine::Texture2D::allTextures().size(), before.size());
    // The bound is the number of different characters seen, not the number of texts.
    EXPECT_LE(engine::AtlasPages::getInstance()->getUploadCount() - uploads, characters.size());
}

TEST_F(LabelTest, CounterEdgeRuns) {
    // 1 s makes 20 steps, so 100 / 20 is 5 per step. A duration of 0.12 s is 2.4 steps and is
    // rounded up to 3.
    EXPECT_FLOAT_EQ(wrLabelCounter::getDelta(0, 100, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(wrLabelCounter::getDelta(0, 7, 0.12f), 7.0f / 3.0f);
    EXPECT_FLOAT_EQ(wrLabelCounter::getDelta(10, 0, 0.5f), -1.0f);
    // A span wider than an int still counts in the right direction.
    EXPECT_FLOAT_EQ(wrLabelCounter::getDelta(-2000000000, 2000000000, 1.0f), 2.0e8f);
    EXPECT_FLOAT_EQ(wrLabelCounter::getDelta(2000000000, -2000000000, 1.0f), -2.0e8f);

    auto* counter = place<wrLabelCounter>(R"({"__type": "label_counter", "__data": {"text": "%03d pts",
        "start_value": 7, "final_value": 7, "duration": 1}})");
    ASSERT_NE(counter, nullptr);
    CountingDelegate delegate;
    counter->setDelegate(&delegate);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "007 pts");
    // run(0): told at once, the text stays.
    counter->setStartValue(3);
    counter->run(0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "003 pts");
    EXPECT_FALSE(counter->isCounting());
    // Start equal to final: finished at the first step.
    counter->setStartValue(7);
    counter->run();
    // Unlike run(0), this finish needs a frame to pass, so the loop waits for it.
    for (int frame = 0; frame < 10 && delegate.finished == 1; ++frame) step();
    EXPECT_EQ(delegate.finished, 2);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "007 pts");

    // A slow frame advances several steps at once; running again restarts.
    counter->setStartValue(0);
    counter->setFinalValue(100);
    counter->run(1.0f);
    // 0.26 s holds five whole steps of 0.05 s, each worth 5, hence 25.
    step(1, 0.26f);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "025 pts");
    counter->run(1.0f);
    EXPECT_FLOAT_EQ(counter->getCurrentValue(), 0.0f);
    step(1, 0.06f);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "005 pts");
    // Far longer than the rest of the count: the value stops at 100 without overshooting, and the
    // finish comes in the same frame.
    step(1, 2.0f);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "100 pts");
    EXPECT_EQ(delegate.finished, 3);

    // A count cut short by a cleanup can be run again.
    counter->run(1.0f);
    // The extra reference keeps the counter alive between the two parents. The cleanup stops the
    // running count, which must not leave the counter believing it is still counting.
    counter->retain();
    counter->removeFromParentAndCleanup(true);
    m_scene->addChild(counter);
    counter->release();
    counter->run(0.1f);
    // 0.1 s gives two steps of 50. Frames of 0.06 s reach 50 and 100, and the third leaves time
    // for the finish.
    step(3, 0.06f);
    EXPECT_EQ(counter->getInnerLabel()->getString(), "100 pts");
    EXPECT_EQ(delegate.finished, 4);
}

TEST_F(LabelTest, CounterFormatsOnlyOneIntegerConversion) {
    const auto format = [](const char* f, int v) {
        return wrLabelCounter::formatValue(engine::String::create(f), v);
    };
    EXPECT_EQ(format("%d", -5), "-5");
    // Flags, width and an escaped percent sign are allowed: the width of 4 pads "+5" with two
    // spaces.
    EXPECT_EQ(format("%+4d%%", 5), "  +5%");
    EXPECT_EQ(format("x%xy", 255), "xffy");
    // Anything that would read another argument shows the bare number.
    EXPECT_EQ(format("%s", 5), "5");
    EXPECT_EQ(format("%d %d", 5), "5");
    EXPECT_EQ(format("%*d", 5), "5");
    // A length modifier is refused too, because the value passed is a plain int and "%ld" would
    // read a long.
    EXPECT_EQ(format("%ld", 5), "5");
    // A format with no conversion would hide the count, so the number replaces the text.
    EXPECT_EQ(format("no number", 5), "5");
    EXPECT_EQ(wrLabelCounter::formatValue(nullptr, 9), "9");
}

// run(0) finishes at once, also when a count was still going: that count must not go on and
// finish a second time.
TEST_F(LabelTest, CounterRunZeroDuringACountEndsIt) {
    auto* counter = place<wrLabelCounter>(R"({"__type": "label_counter", "__data": {"start_value": 0,
        "final_value": 10, "duration": 1}})");
    ASSERT_NE(counter, nullptr);
    CountingDelegate delegate;
    counter->setDelegate(&delegate);
    counter->run();
    // Ten in 1 s is 0.5 per step; five steps reach 2.5, which is shown as 2.
    step(1, 0.26f);
    ASSERT_EQ(counter->getInnerLabel()->getString(), "2");
    counter->run(0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(counter->isCounting());
    // Long enough for the old count to have reached 10 and finished again, had it still been
    // running.
    step(2, 1.0f);
    EXPECT_EQ(delegate.finished, 1);
    // run(0) leaves the text where the count stood, neither back at the start nor at the final
    // value.
    EXPECT_EQ(counter->getInnerLabel()->getString(), "2");
}
