#pragma once

// The statistics test package (tests/fixtures/game/statistics: a label description, the screen's
// description, the caption's translations, a font), a writable directory of each test's own for
// "statistics.dat", and pixel helpers. Frames are 800 x 480 pixels, one point each.

#include "game/statistics/KrGraphNode.h"
#include "game/statistics/KrStatisticsData.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/widgets/wrLabel.h"
#include "tests/game/OwnWritableDirectory.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace statstest {

using kerrow::KrGraphNode;
using kerrow::KrStatisticsData;

inline std::string fixture(const std::string& relative) {
    return std::string(LB_TEST_FIXTURES) + "/game/statistics/" + relative;
}

inline std::string resultsFile(const std::vector<int>& results) {
    std::string text = "[";
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(results[i]);
    }
    return text + "]";
}

// The graph's labels by text, in the order they were added.
inline std::vector<wrenlib::wrLabel*> labels(const KrGraphNode* graph) {
    std::vector<wrenlib::wrLabel*> out;
    if (graph->getChildren() == nullptr) return out;
    for (engine::Object* child : *graph->getChildren()) {
        if (auto* label = dynamic_cast<wrenlib::wrLabel*>(child)) out.push_back(label);
    }
    return out;
}

inline std::string text(const wrenlib::wrLabel* label) { return label->getLocalizedText()->getString(); }

// The graph is drawn at (100, 40) scaled by 0.4 (as the screen's placeholder places it), so its
// canvas covers 608 x 354 pixels.
class StatisticsTest : public GLTestFixture {
protected:
    static constexpr float kScale = 0.4f;
    static constexpr float kLeft = 100.0f;
    static constexpr float kBottom = 40.0f;

    StatisticsTest() {
        kWidth = 800;
        kHeight = 480;
        m_clearColor = engine::Color4F(0.2f, 0.6f, 0.2f, 1);
    }
    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        lbtest::host::useDesktop();
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        m_dir = gametest::useOwnWritableDirectory();
        engine::FileUtils::getInstance()->addSearchPath(fixture(""), true);
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init(fixture("ui_config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(fixture("loc/config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrFontManager::getInstance()->loadConfig(fixture("fonts.json").c_str()));
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->registerLoader("scene", wrenlib::wrNodeLoader::create());
    }
    void TearDown() override {
        GLTestFixture::TearDown();
        wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("en");
        wrenlib::wrUIBuilder::sharedUIBuilder()->purge();
        engine::FileUtils::getInstance()->setWritablePath("");
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->unregisterLoader("scene");
    }

    KrStatisticsData* statistics(const std::string& file) {
        std::ofstream(m_dir + "statistics.dat", std::ios::binary) << file;
        return KrStatisticsData::create(0);
    }
    // The graph of these results, drawn in one frame.
    KrGraphNode* draw(const std::vector<int>& results, const std::string& shot) {
        KrGraphNode* graph = KrGraphNode::create(statistics(resultsFile(results)));
        EXPECT_NE(graph, nullptr);
        if (graph == nullptr) return nullptr;
        graph->setPosition(kLeft, kBottom);
        graph->setScale(kScale);
        m_scene->addChild(graph);
        drawFrame();
        saveFrame(shot);
        return graph;
    }
    // A canvas point in frame pixels.
    static int px(float x) { return static_cast<int>(std::floor(kLeft + x * kScale)); }
    static int py(float y) { return static_cast<int>(std::floor(kBottom + y * kScale)); }

    static bool isRed(const engine::Color4B& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool isBlack(const engine::Color4B& c) { return c.r < 60 && c.g < 60 && c.b < 60; }
    static bool isWhite(const engine::Color4B& c) { return c.r > 240 && c.g > 240 && c.b > 240; }
    // Label ink: the labels are blue, anti-aliased over white or the background.
    static bool isInk(const engine::Color4B& c) { return c.b > 150 && c.r < 150 && c.g < 170 && c.b > c.g + 40; }

    template <typename Pred>
    bool anyIn(int x0, int y0, int x1, int y1, Pred pred) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pred(pixel(x, y))) return true;
        return false;
    }
    // The horizontal extent of ink in a band of rows; {-1, -1} when there is none.
    std::pair<int, int> inkColumns(int x0, int x1, int y0, int y1) const {
        int lo = -1, hi = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (isInk(pixel(x, y))) {
                    if (lo < 0 || x < lo) lo = x;
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
    // The rows that hold ink in a band of columns, grouped into runs: {first row, last row}.
    std::vector<std::pair<int, int>> inkRows(int x0, int x1) const {
        std::vector<std::pair<int, int>> runs;
        for (int y = 0; y < kHeight; ++y) {
            if (!anyIn(x0, y, x1, y, isInk)) continue;
            if (!runs.empty() && runs.back().second == y - 1) {
                runs.back().second = y;
            } else {
                runs.push_back({y, y});
            }
        }
        return runs;
    }
    // Scale labels: one run of ink left of the canvas per label, centred on its value's line.
    void expectScale(const KrGraphNode* graph, const std::vector<int>& values) {
        const auto runs = inkRows(0, px(0) - 2);
        ASSERT_EQ(runs.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float centre = kBottom + static_cast<float>(values[i]) * graph->getYUnit() * kScale;
            EXPECT_NEAR((runs[i].first + runs[i].second) / 2.0f, centre, 3.0f) << "label " << values[i];
        }
    }

    std::string m_dir;
};

} // namespace statstest
