#include "tests/game/statistics/StatisticsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kerrow::KrGraphNode;
using statstest::labels;
using statstest::text;

namespace {

using KrGraphNodeTest = statstest::StatisticsTest;

TEST_F(KrGraphNodeTest, ScaleFromTheBestResult) {
    struct Case {
        int best, step, top;
    };
    const Case cases[] = {{0, 5, 15},  {12, 5, 25},  {37, 5, 50},  {49, 5, 60},
                          {50, 5, 65}, {51, 10, 80}, {60, 10, 90}, {100, 10, 130}};
    for (const Case& c : cases) {
        EXPECT_EQ(KrGraphNode::getStepForVertGrid(c.best), c.step) << c.best;
        EXPECT_EQ(KrGraphNode::getMaxVertGrid(c.best), c.top) << c.best;
    }
}

// What the graph holds for each state of "statistics.dat": entries that are not results are
// not drawn and do not stretch the scale.
TEST_F(KrGraphNodeTest, GraphFollowsTheValidResults) {
    struct Case {
        const char* file;
        std::vector<int> values;
        int top;
        std::vector<std::string> scale;
        std::size_t bestIndex; // SIZE_MAX: no best labels
    };
    const std::size_t none = SIZE_MAX;
    const std::vector<Case> cases = {
        {"[]", {}, 15, {"0", "5", "10", "15"}, none},
        {"[12]", {12}, 25, {"0", "5", "10", "15", "20", "25"}, 0},
        {"[\"x\", 500, -3, 12, true]", {12}, 25, {"0", "5", "10", "15", "20", "25"}, 0},
        {"[\"x\", 500, -3]", {}, 15, {"0", "5", "10", "15"}, none},
        {"[0, 0]", {0, 0}, 15, {"0", "5", "10", "15"}, 0},
        {"[3, 60, 7, 60]", {3, 60, 7, 60}, 90, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KrGraphNode* graph = KrGraphNode::create(statistics(c.file));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->getContentSize(), engine::Size(1520, 885));
        std::vector<int> values;
        for (engine::Object* o : *graph->getData()) values.push_back(engine::objectCast<engine::Integer>(o)->getValue());
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(graph->getMaxGrid(), c.top);
        EXPECT_FLOAT_EQ(graph->getYUnit(), 885.0f / static_cast<float>(c.top));
        EXPECT_FLOAT_EQ(graph->getXStep(), c.values.size() > 1 ? 1520.0f / static_cast<float>(c.values.size() - 1) : 0);

        const std::vector<wrenlib::wrLabel*> all = labels(graph);
        const std::size_t best = c.bestIndex == none ? 0 : 2;
        ASSERT_EQ(all.size(), c.scale.size() + best);
        for (std::size_t i = 0; i < c.scale.size(); ++i) {
            EXPECT_EQ(text(all[i]), c.scale[i]);
            EXPECT_EQ(all[i]->getPosition(), engine::Point(-40, std::stof(c.scale[i]) * graph->getYUnit()));
        }
        if (c.bestIndex == none) continue;
        wrenlib::wrLabel* number = all[c.scale.size()];
        wrenlib::wrLabel* caption = all[c.scale.size() + 1];
        const int bestValue = c.values[c.bestIndex];
        EXPECT_EQ(text(number), std::to_string(bestValue));
        EXPECT_EQ(text(caption), "best");
        EXPECT_EQ(number->getAnchorPoint(), engine::Point(0.5f, 1));
        EXPECT_EQ(caption->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        EXPECT_EQ(number->getFontSize(), 64);
        EXPECT_EQ(caption->getFontSize(), 64);
        // Over the first point that equals the best, moved onto the canvas near its edges.
        const float half = caption->getContentSize().width / 2;
        float x = graph->getXStep() * static_cast<float>(c.bestIndex);
        if (x - half < 0) {
            x += half;
        } else if (x + half > 1520) {
            x -= half;
        }
        const float y = static_cast<float>(bestValue) * graph->getYUnit() + 90;
        EXPECT_EQ(number->getPosition(), engine::Point(x, y));
        EXPECT_EQ(caption->getPosition(), engine::Point(x, y + 40));
    }
}

TEST_F(KrGraphNodeTest, NoResults) {
    KrGraphNode* graph = draw({}, "graph-0.png");
    ASSERT_NE(graph, nullptr);
    // The scale 0 to 15 and its four lines; white between them.
    expectScale(graph, {0, 5, 10, 15});
    for (float y : {0.0f, 295.0f, 590.0f, 885.0f}) {
        EXPECT_TRUE(anyIn(px(760), py(y) - 1, px(760), py(y) + 1, isBlack)) << "grid line at " << y;
    }
    for (float y : {150.0f, 440.0f, 740.0f}) EXPECT_TRUE(isWhite(pixel(px(760), py(y)))) << y;
    // No vertical line at the left edge, no curve, no dots, no best labels.
    EXPECT_TRUE(isWhite(pixel(px(0), py(150))));
    EXPECT_FALSE(anyIn(0, 0, kWidth - 1, kHeight - 1, isRed));
    EXPECT_FALSE(anyIn(px(0), py(0), px(1520) - 1, py(885), isInk));
}

TEST_F(KrGraphNodeTest, OneResult) {
    KrGraphNode* graph = draw({12}, "graph-1.png");
    ASSERT_NE(graph, nullptr);
    expectScale(graph, {0, 5, 10, 15, 20, 25});
    const float yUnit = 885.0f / 25;
    // One vertical line and one dot, at the left edge.
    EXPECT_TRUE(anyIn(px(0), py(100), px(0) + 1, py(100), isBlack));
    EXPECT_TRUE(isWhite(pixel(px(40), py(100))));
    EXPECT_TRUE(isRed(pixel(px(8), py(12 * yUnit))));
    EXPECT_TRUE(isRed(pixel(px(-8), py(12 * yUnit)))); // the half beyond the canvas is drawn too
    EXPECT_FALSE(anyIn(px(100), py(0) + 2, px(1520) - 1, py(885), isRed));

    // The caption and the number are shifted right by half the caption's width: their ink
    // starts at the left edge and is centred half a caption in.
    const std::vector<wrenlib::wrLabel*> all = labels(graph);
    ASSERT_EQ(all.size(), 8u);
    const float half = all[7]->getContentSize().width / 2;
    const float captionY = 12 * yUnit + 90 + 40;
    // (from just right of the scale labels, which end 40 points left of the canvas)
    const auto caption = inkColumns(px(-30), px(1520), py(captionY) - 4, py(captionY) + 4);
    ASSERT_GE(caption.first, 0) << "no caption";
    EXPECT_GE(caption.first, px(0) - 1);
    EXPECT_NEAR((caption.first + caption.second) / 2.0f, kLeft + half * kScale, 3);
    // The number hangs below the caption, above the dot.
    const float numberY = 12 * yUnit + 90 - 32;
    const auto number = inkColumns(px(-30), px(1520), py(numberY) - 3, py(numberY) + 3);
    ASSERT_GE(number.first, 0) << "no number";
    EXPECT_NEAR((number.first + number.second) / 2.0f, kLeft + half * kScale, 3);
    EXPECT_FALSE(anyIn(px(0), py(12 * yUnit + 90 + 40 + 60), px(1520), py(885) - 2, isInk));
}

TEST_F(KrGraphNodeTest, ThirtyResults) {
    // Pairs of results: their maxima are the 15 points; the best (57) first in pair 4, again in 11.
    std::vector<int> results;
    const int maxima[15] = {10, 25, 3, 40, 57, 20, 33, 8, 45, 12, 50, 57, 30, 5, 22};
    for (int i = 0; i < 15; ++i) {
        results.push_back(maxima[i] - (i % 3));
        results.push_back(maxima[i]);
    }
    std::swap(results[8], results[9]); // the larger one first in one pair
    KrGraphNode* graph = draw(results, "graph-30.png");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->getData()->count(), 15u);
    expectScale(graph, {0, 10, 20, 30, 40, 50, 60, 70, 80});
    const float yUnit = 885.0f / 80, xStep = 1520.0f / 14;
    for (int i = 0; i < 15; ++i) {
        const float x = xStep * static_cast<float>(i), y = static_cast<float>(maxima[i]) * yUnit;
        EXPECT_TRUE(isRed(pixel(px(x) + (i == 14 ? -3 : 3), py(y) + 3))) << "dot " << i;
        if (i + 1 < 15) {
            // The curve is black halfway to the next point.
            const float nx = x + xStep / 2, ny = (y + static_cast<float>(maxima[i + 1]) * yUnit) / 2;
            EXPECT_TRUE(anyIn(px(nx) - 1, py(ny) - 1, px(nx) + 1, py(ny) + 1, isBlack)) << "segment " << i;
        }
    }
    // The best labels sit over point 4, not over point 11.
    const float captionY = 57 * yUnit + 130;
    const auto caption = inkColumns(px(0), px(1520), py(captionY) - 4, py(captionY) + 4);
    ASSERT_GE(caption.first, 0);
    EXPECT_NEAR((caption.first + caption.second) / 2.0f, kLeft + 4 * xStep * kScale, 3);
    EXPECT_FALSE(anyIn(px(11 * xStep) - 20, py(captionY) - 4, px(11 * xStep) + 20, py(captionY) + 4, isInk));
}

// The caption of a best point at the right edge is moved left, and it follows the language.
TEST_F(KrGraphNodeTest, BestAtTheRightEdgeAndInAnotherLanguage) {
    KrGraphNode* graph = draw({5, 9, 30}, "graph-right.png");
    ASSERT_NE(graph, nullptr);
    const std::vector<wrenlib::wrLabel*> all = labels(graph);
    ASSERT_EQ(all.size(), 12u); // 0..45 in fives, number, caption
    const float half = all[11]->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(all[11]->getPositionX(), 1520 - half);
    const float captionY = 30 * graph->getYUnit() + 130;
    const auto caption = inkColumns(px(0), kWidth - 1, py(captionY) - 4, py(captionY) + 4);
    ASSERT_GE(caption.first, 0);
    EXPECT_LE(caption.second, px(1520) + 1);

    ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    EXPECT_EQ(text(all[11]), "Bestwert");
    EXPECT_EQ(text(all[10]), "30");
}

} // namespace
