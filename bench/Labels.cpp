// Creating labels: the cost of a screen full of short texts (layout, rasterising, texture upload).
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

engine::GLViewSDL* view() {
    static engine::GLViewSDL* v = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::GLViewSDL* made = engine::GLViewSDL::create("bench", 480, 320);
        if (made != nullptr) {
            made->retain();
            engine::Director::getInstance()->setOpenGLView(made);
        }
        return made;
    }();
    return v;
}

void BM_Create100TTFLabels(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    char text[32];
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        for (int i = 0; i < 100; ++i) {
            std::snprintf(text, sizeof(text), "Score %d", i);
            benchmark::DoNotOptimize(engine::LabelTTF::create(text, "DejaVuSans.ttf", 24));
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Create100TTFLabels)->Unit(benchmark::kMillisecond);

void BM_Create100BMFontLabels(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no GL view");
        return;
    }
    const std::string fnt = std::string(LB_SOURCE_DIR) + "/tests/fixtures/bmfont/blocks.fnt";
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(engine::LabelBMFont::create("AB AV 1g", fnt));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Create100BMFontLabels)->Unit(benchmark::kMillisecond);

} // namespace
