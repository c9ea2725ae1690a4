// Labels: the cost of a screen full of short texts (layout, rasterising, texture upload), of a
// counter that shows a new number every frame, and the draw calls of a screen of labels.
// TrueType labels draw their glyphs from shared atlas pages; the whole-text path (one texture per
// text, as TrueType labels were drawn before) is measured beside them for comparison.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TextRasterizer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

engine::GLViewSDL* view() {
    static engine::GLViewSDL* v = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::GLViewSDL* made = engine::GLViewSDL::create("bench", 480, 320);
        if (made != nullptr) {
            made->retain();
            engine::Director::getInstance()->setOpenGLView(made);
            engine::Director::getInstance()->setRenderBackend(engine::Renderer::getInstance());
        }
        return made;
    }();
    return v;
}

const std::string& fnt() {
    static const std::string path = std::string(LB_SOURCE_DIR) + "/tests/fixtures/bmfont/blocks.fnt";
    return path;
}

using Clock = std::chrono::steady_clock;

void show(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void create100TTF() {
    char text[32];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(text, sizeof(text), "Score %d", i);
        benchmark::DoNotOptimize(engine::LabelTTF::create(text, "DejaVuSans.ttf", 24));
    }
}

void create100BMFont() {
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(engine::LabelBMFont::create("AB AV 1g", fnt()));
}

// A label of its own texture, as TrueType labels were made before they drew from glyph pages.
engine::Sprite* wholeTextLabel(const std::string& text, int pixelSize) {
    engine::TextImage image;
    if (!engine::TextRasterizer::getInstance()->render(text, "DejaVuSans.ttf", pixelSize, 0, 0,
                                                       engine::TextAlignment::Center,
                                                       engine::VerticalTextAlignment::Top, image)) {
        return nullptr;
    }
    auto* texture = new engine::Texture2D();
    texture->initWithData(image.pixels.data(), image.width, image.height);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    texture->release();
    return sprite;
}

void create100WholeText() {
    char text[32];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(text, sizeof(text), "Score %d", i);
        benchmark::DoNotOptimize(wholeTextLabel(text, 24));
    }
}

void BM_Create100TTFLabels(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        create100TTF();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Create100TTFLabels)->Unit(benchmark::kMillisecond);

void BM_Create100BMFontLabels(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        create100BMFont();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Create100BMFontLabels)->Unit(benchmark::kMillisecond);

// Creating labels side by side in each iteration: 100 TrueType labels, 100 bitmap-font labels and
// 100 whole-text labels; ratio is TrueType / bitmap font, whole_ratio whole text / bitmap font.
void BM_CreateLabelsSideBySide(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    double ttf = 0, bmfont = 0, whole = 0;
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        const auto t0 = Clock::now();
        create100TTF();
        const auto t1 = Clock::now();
        create100BMFont();
        const auto t2 = Clock::now();
        create100WholeText();
        const auto t3 = Clock::now();
        ttf += seconds(t0, t1);
        bmfont += seconds(t1, t2);
        whole += seconds(t2, t3);
    }
    const double labels = double(state.iterations()) * 100;
    state.counters["ttf_us"] = ttf / labels * 1e6;
    state.counters["bmfont_us"] = bmfont / labels * 1e6;
    state.counters["whole_us"] = whole / labels * 1e6;
    state.counters["ratio"] = bmfont > 0 ? ttf / bmfont : 0;
    state.counters["whole_ratio"] = bmfont > 0 ? whole / bmfont : 0;
}
BENCHMARK(BM_CreateLabelsSideBySide)->Unit(benchmark::kMillisecond);

// The bitmap font only has A, B, V, a, g and 1: a number written with those as its digits.
std::string blockDigits(int value) {
    static const char digits[] = "ABVag1";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 6]);
        value /= 6;
    } while (value > 0);
    return "AB " + out;
}

struct CountingFigures {
    double textures = 0;      // textures made by the TrueType label
    double uploads = 0;       // glyph uploads into the pages
    double wholeTextures = 0; // textures the whole-text way makes for the same texts
    double newGlyphUs = 0;    // a setString that uploads glyphs into a page drawn before, mean
    double oldGlyphsUs = 0;   // a setString of glyphs all in place, mean
    double wholeUs = 0;       // a whole-text texture for the same texts, mean
};

// 2 s of a counter at 60 frames per second, a new number every frame, each frame drawn.
CountingFigures countFor2s(engine::LabelTTF* label) {
    CountingFigures figures;
    std::size_t made = 0;
    const std::size_t uploads = engine::AtlasPages::getInstance()->getUploadCount();
    double newSeconds = 0, oldSeconds = 0;
    int newCount = 0, oldCount = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        const engine::Texture2D* before = label->getTexture();
        const std::size_t count = engine::Texture2D::allTextures().size();
        const std::size_t uploadsBefore = engine::AtlasPages::getInstance()->getUploadCount();
        const auto t0 = Clock::now();
        label->setString("Moves " + std::to_string(frame * 7));
        const double took = seconds(t0, Clock::now());
        if (engine::AtlasPages::getInstance()->getUploadCount() > uploadsBefore) {
            newSeconds += took;
            ++newCount;
        } else {
            oldSeconds += took;
            ++oldCount;
        }
        // A new texture of the label's own replaces the old one and leaves the count as it was,
        // so it is counted by itself; a page opened for new glyphs shows in the count.
        const bool ownTexture = label->getGlyphQuads().empty() && label->getTexture() != nullptr &&
                                label->getTexture() != before;
        if (ownTexture || engine::Texture2D::allTextures().size() > count) ++made;
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    figures.textures = double(made);
    figures.newGlyphUs = newCount > 0 ? newSeconds / newCount * 1e6 : 0;
    figures.oldGlyphsUs = oldCount > 0 ? oldSeconds / oldCount * 1e6 : 0;
    figures.uploads = double(engine::AtlasPages::getInstance()->getUploadCount() - uploads);
    engine::AutoreleasePoolScope pool;
    engine::Retained<engine::Sprite> shown;
    double wholeSeconds = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        const auto t0 = Clock::now();
        shown = wholeTextLabel("Moves " + std::to_string(frame * 7), 31);
        wholeSeconds += seconds(t0, Clock::now());
        figures.wholeTextures += shown ? 1 : 0;
    }
    figures.wholeUs = wholeSeconds / 120 * 1e6;
    return figures;
}

// A counter: one label shown with a new number at every iteration, TrueType and bitmap font side
// by side (ratio TrueType / bitmap font). Before timing, 2 s of counting at 60 frames per second
// (a new number every frame, each frame drawn) count the textures made and the glyph uploads of
// each way: glyph pages, and the whole-text texture per text of before.
void BM_CounterSetString(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    engine::Retained<engine::Scene> scene = engine::Scene::create();
    show(scene);
    engine::Retained<engine::LabelTTF> ttf = engine::LabelTTF::create("Moves 0", "DejaVuSans.ttf", 31);
    engine::Retained<engine::LabelBMFont> bmfont = engine::LabelBMFont::create(blockDigits(0), fnt());
    scene->addChild(ttf);
    scene->addChild(bmfont);
    engine::Director::getInstance()->mainLoop(1.0f / 60);

    // Counted once: the benchmark runs several times, and later runs find the glyphs in place.
    static const CountingFigures counting = countFor2s(ttf);
    state.counters["textures_in_2s"] = counting.textures;
    state.counters["uploads_in_2s"] = counting.uploads;
    state.counters["whole_textures_in_2s"] = counting.wholeTextures;
    state.counters["new_glyph_us"] = counting.newGlyphUs;
    state.counters["old_glyphs_us"] = counting.oldGlyphsUs;
    state.counters["whole_text_us"] = counting.wholeUs;

    double ttfSeconds = 0, bmfontSeconds = 0;
    int value = 0;
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool; // a frame's
        ++value;
        const auto t0 = Clock::now();
        ttf->setString("Moves " + std::to_string(value % 100000));
        const auto t1 = Clock::now();
        bmfont->setString(blockDigits(value % 7776));
        const auto t2 = Clock::now();
        ttfSeconds += seconds(t0, t1);
        bmfontSeconds += seconds(t1, t2);
    }
    const double n = double(state.iterations());
    state.counters["ttf_us"] = ttfSeconds / n * 1e6;
    state.counters["bmfont_us"] = bmfontSeconds / n * 1e6;
    state.counters["ratio"] = bmfontSeconds > 0 ? ttfSeconds / bmfontSeconds : 0;
    scene->removeAllChildren();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}
BENCHMARK(BM_CounterSetString)->Unit(benchmark::kMicrosecond);

// A frame of a screen of 20 TrueType labels (two fonts, four sizes, Latin, umlauts and Cyrillic):
// its draw calls, against one per label when each label had a texture of its own.
void BM_DrawLabelScreen(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    engine::Retained<engine::Scene> scene = engine::Scene::create();
    show(scene);
    const char* const texts[] = {"Ladybug Brain", "Лучший результат", "0 / 100", "Statistik", "Grüße"};
    const char* const fonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    const float sizes[] = {14, 20, 28, 40};
    for (int i = 0; i < 20; ++i) {
        engine::LabelTTF* label = engine::LabelTTF::create(texts[i % 5], fonts[i % 2], sizes[i % 4]);
        label->setPosition(engine::Point(float(40 + (i % 4) * 110), float(20 + (i / 4) * 60)));
        scene->addChild(label);
    }
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(1.0f / 60);
    state.counters["labels"] = 20;
    state.counters["draw_calls"] = engine::Renderer::getInstance()->getDrawCallsLastFrame();
    scene->removeAllChildren();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}
BENCHMARK(BM_DrawLabelScreen)->Unit(benchmark::kMicrosecond);

} // namespace
