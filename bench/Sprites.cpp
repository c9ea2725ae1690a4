// A frame of 1,000 sprites over two textures (500 of A, then 500 of B) drawn through the engine
// (scene graph, sprites, renderer batching), against a bare GLES2 loop that draws the same quads
// with the same shader, one draw call per texture. Offscreen (Mesa llvmpipe); every frame ends
// with glFinish so that both sides pay for their pixels.
#include "bench/BareQuads.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 480, kHeight = 320, kSprites = 1000, kSide = 32;

// Everything both sides share: the GL view, the two textures and the sprite positions.
struct World {
    Retained<GLViewSDL> view;
    Retained<Texture2D> textures[2];
    Retained<Scene> scene;
    std::vector<Point> positions;
    bench::BareQuads bare;

    World() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        view = GLViewSDL::create("bench", kWidth, kHeight);
        if (!view) {
            std::fprintf(stderr, "no GL view\n");
            std::exit(1);
        }
        Director::getInstance()->setOpenGLView(view);
        Director::getInstance()->setRenderBackend(Renderer::getInstance());
        for (int t = 0; t < 2; ++t) {
            std::vector<std::uint8_t> rgba(kSide * kSide * 4);
            for (int i = 0; i < kSide * kSide; ++i) {
                rgba[i * 4 + 0] = t == 0 ? 255 : 0;
                rgba[i * 4 + 1] = std::uint8_t(i % kSide * 8);
                rgba[i * 4 + 2] = t == 1 ? 255 : 0;
                rgba[i * 4 + 3] = (i / kSide) % 4 == 0 ? 128 : 255;
            }
            textures[t] = new Texture2D();
            textures[t]->release();
            textures[t]->initWithData(rgba.data(), kSide, kSide);
        }
        srand48(7);
        for (int i = 0; i < kSprites; ++i) positions.emplace_back(float(drand48() * kWidth), float(drand48() * kHeight));
        buildScene();
        buildBare();
    }

    void buildScene() {
        scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[i < kSprites / 2 ? 0 : 1]);
            s->setPosition(positions[i]);
            scene->addChild(s);
        }
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop(1.0f / 60); // the scene starts running
    }

    void buildBare() {
        if (!bare.init()) {
            std::fprintf(stderr, "the bare loop's program did not link\n");
            std::exit(1);
        }
        const float h = kSide / 2.0f;
        for (int i = 0; i < kSprites; ++i) {
            const Point p = positions[i];
            bare.vertices.push_back({p.x - h, p.y + h, 255, 255, 255, 255, 0, 0});
            bare.vertices.push_back({p.x - h, p.y - h, 255, 255, 255, 255, 0, 1});
            bare.vertices.push_back({p.x + h, p.y + h, 255, 255, 255, 255, 1, 0});
            bare.vertices.push_back({p.x + h, p.y - h, 255, 255, 255, 255, 1, 1});
        }
        bare.indexQuads();
    }

    void engineFrame() {
        Director::getInstance()->mainLoop(1.0f / 60);
        glFinish();
    }

    void bareFrame() {
        bare.begin(0, 0, kWidth, kHeight, kWidth, kHeight);
        for (int t = 0; t < 2; ++t) bare.drawQuads(textures[t]->getName(), std::size_t(t) * kSprites / 2, kSprites / 2);
        view->swapBuffers();
        glFinish();
        // the engine's renderer keeps its own record of bound state
        Renderer::getInstance()->textureBindingChanged();
    }
};

World& world() {
    static World* w = new World(); // kept for the whole run
    return *w;
}

void BM_EngineSprites(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.engineFrame();
    state.counters["draw_calls"] = Renderer::getInstance()->getDrawCallsLastFrame();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMicrosecond);

void BM_BareGLES2(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.bareFrame();
    state.counters["draw_calls"] = 2;
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_BareGLES2)->Unit(benchmark::kMicrosecond);

// Both side by side, alternating frames, with the ratio engine / bare.
void BM_EngineVsBare(benchmark::State& state) {
    World& w = world();
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.engineFrame();
        const auto t1 = Clock::now();
        w.bareFrame();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["engine_draw_calls"] = Renderer::getInstance()->getDrawCallsLastFrame();
}
BENCHMARK(BM_EngineVsBare)->Unit(benchmark::kMicrosecond);

} // namespace
