// The real game screen, built from the application package (the build's "package" folder) on
// the phone's 960 x 1280 surface as at a launch, late in a game: every one of the 100 dots holds
// a ladybug (the first move's hint, with its labels, still up), the sound toggle and the home
// button in their corners. Each frame of it is drawn through the engine (scene graph, widgets,
// renderer) and, in alternating frames, by a bare GLES2 loop that draws the same quads (the
// screen's sprites, labels included, collected in drawing order with their world corners) with
// one texture in one draw call. Offscreen (Mesa llvmpipe); every frame ends with glFinish so
// that both sides pay for their pixels.
//
// BM_GameScreen/1 loads the screen's images as the texture cache does by default (small images
// packed into shared atlas pages); BM_GameScreen/0 loads each file as a texture of its own, as
// before packing. Counters: draw calls per frame, draw calls with the labels hidden, quads,
// engine and bare times per frame and their ratio.
#include "app/KrGameManager.h"
#include "bench/BareQuads.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrDotNodeState.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGlobalData.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrLabel.h"
#include "tools/common/HostJvm.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 960, kHeight = 1280;

// Every node below `node` (itself included) that is a T, depth first.
template <typename T>
void collect(Node* node, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(node)) out.push_back(typed);
    if (node->getChildren() == nullptr) return;
    for (Object* child : *node->getChildren()) collect(static_cast<Node*>(child), out);
}

// The quads the engine draws for the visible sprites below the node, in drawing order (as
// Node::visit walks: children below zero, the node, the rest), with their world corners (their
// draw transforms are those of the last frame) and texture coordinates that cover as many
// pixels of the bare loop's texture as the sprite does of its own.
void collectQuads(Node* node, std::vector<bench::BareVertex>& out) {
    if (!node->isVisible()) return;
    Array* children = node->getChildren();
    auto visitChildren = [&](bool negative) {
        if (children == nullptr) return;
        for (Object* object : *children) {
            auto* child = static_cast<Node*>(object);
            if ((child->getZOrder() < 0) == negative) collectQuads(child, out);
        }
    };
    visitChildren(true);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Texture2D* texture = sprite->getTexture();
        if (texture != nullptr && sprite->getTextureRect().size.width > 0 && sprite->getTextureRect().size.height > 0) {
            const AffineTransform& t = sprite->getDrawTransform();
            const V3F_C4B_T2F_Quad& q = sprite->getQuad();
            // At the texture's own pixel density in the bare loop's page-sized texture: a
            // region where it lies in its page, a texture of its own from the top-left corner.
            const float side = float(AtlasPages::kPageSide);
            const float su = float(texture->getPixelsWide()) / side, sv = float(texture->getPixelsHigh()) / side;
            const float ou = float(texture->getRegionX()) / side, ov = float(texture->getRegionY()) / side;
            for (const V3F_C4B_T2F* c : {&q.tl, &q.bl, &q.tr, &q.br}) {
                const Point p = t.apply(Point(c->vertices.x, c->vertices.y));
                out.push_back({p.x, p.y, c->colors.r, c->colors.g, c->colors.b, c->colors.a, ou + c->texCoords.u * su,
                               ov + c->texCoords.v * sv});
            }
        }
    }
    visitChildren(false);
}

struct World {
    Retained<GLViewSDL> view;
    std::string writable;
    Retained<Scene> scene;
    std::vector<wrenlib::wrLabel*> labels;
    unsigned drawCalls = 0, drawCallsWithoutLabels = 0;
    std::size_t textures = 0;
    bool ok = false;
    // bare loop
    bench::BareQuads bare;
    GLuint texture = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    float designWidth = 0, designHeight = 0;

    World() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::string package = std::string(LB_PACKAGE_DIR);
        if (!std::filesystem::exists(package + "/config.json")) {
            std::fprintf(stderr, "no built package at %s\n", package.c_str());
            return;
        }
        // The game's store and statistics go to a directory of the run's own.
        writable = (std::filesystem::temp_directory_path() / ("gamescreen-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(writable);
        const std::string dir = writable;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("gamescreen-bench-" + std::to_string(getpid())),
                                        ec);
        });
        view = GLViewSDL::create("game screen bench", kWidth, kHeight);
        if (!view) {
            std::fprintf(stderr, "no GL view\n");
            return;
        }
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderBackend(Renderer::getInstance());
        FileUtils::getInstance()->setWritablePath(dir + "/");
        FileUtils::getInstance()->setResourceRoot(package);
        // The UI builder lists its templates through the host's Java side (its default desktop
        // backend lists the directory).
        if (lbtools::startHostJvm() == nullptr || !kerrow::KrGameManager::getInstance()->init()) {
            std::fprintf(stderr, "the game did not start on the package\n");
            return;
        }
        wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("en");
        if (!buildBareProgram()) {
            std::fprintf(stderr, "the bare loop's program did not link\n");
            return;
        }
        ok = true;
    }

    // Builds the screen afresh, its images loaded packed or each into a texture of its own,
    // fills the field and collects what the bare loop draws.
    bool build(bool packed) {
        AutoreleasePoolScope pool;
        Director* director = Director::getInstance();
        // The previous screen and every texture it loaded go first, so that the images load again.
        if (director->getRunningScene() != nullptr) {
            director->replaceScene(Scene::create());
            director->mainLoop(1.0f / 60);
            director->mainLoop(1.0f / 60);
        }
        scene.reset();
        labels.clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setPackingEnabled(packed);

        kerrow::KrGlobalData::getInstance()->setIsTutorial(true); // the hint and its labels are up
        srand48(5);
        auto* game = objectCast<kerrow::KrGameScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGame));
        if (game == nullptr) return false;
        scene = game;
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(game);
        } else {
            director->replaceScene(game);
        }
        director->mainLoop(1.0f / 60);
        director->mainLoop(1.0f / 60);
        kerrow::KrGameField* field = game->getGameField();
        if (director->getRunningScene() != game || field == nullptr) return false;
        // Late in a game: a ladybug on every dot, the newest among them.
        for (unsigned i = 0; i < field->getNumberOfDots(); ++i) {
            field->getDotAtIndex(i)->setState(static_cast<int>(i) == field->getNewestIndex() ? kerrow::KrDotNodeStateNewBug
                                                                                              : kerrow::KrDotNodeStateOldBug);
        }
        director->mainLoop(1.0f / 60);
        drawCalls = Renderer::getInstance()->getDrawCallsLastFrame();
        collect(game, labels);
        for (wrenlib::wrLabel* label : labels) label->setVisible(false);
        director->mainLoop(1.0f / 60);
        drawCallsWithoutLabels = Renderer::getInstance()->getDrawCallsLastFrame();
        for (wrenlib::wrLabel* label : labels) label->setVisible(true);
        director->mainLoop(1.0f / 60);
        textures = TextureCache::getInstance()->getTextureCount();
        collectBare();
        return true;
    }

    bool buildBareProgram() {
        if (!bare.init()) return false;
        // One texture of an atlas page's size, so that both sides sample alike.
        const int side = AtlasPages::kPageSide;
        std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const std::size_t p = i / 4;
            rgba[i] = std::uint8_t(p % side), rgba[i + 1] = std::uint8_t(p / side), rgba[i + 2] = 96, rgba[i + 3] = 255;
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Renderer::getInstance()->textureBindingChanged();
        return true;
    }

    // The screen's quads, in the projection the renderer uses (its viewport and design size).
    void collectBare() {
        bare.vertices.clear();
        collectQuads(scene, bare.vertices);
        bare.indexQuads();
        glGetIntegerv(GL_VIEWPORT, viewport);
        Size design = view->getDesignResolutionSize();
        if (design.width <= 0 || design.height <= 0) design = view->getFrameSize();
        designWidth = design.width;
        designHeight = design.height;
    }

    std::size_t quads() const { return bare.vertices.size() / 4; }

    void engineFrame() {
        Director::getInstance()->mainLoop(1.0f / 60);
        glFinish();
    }

    void bareFrame() {
        bare.begin(viewport[0], viewport[1], viewport[2], viewport[3], designWidth, designHeight);
        bare.drawQuads(texture, 0, quads());
        view->swapBuffers();
        glFinish();
        // the engine's renderer keeps its own record of bound state
        Renderer::getInstance()->textureBindingChanged();
        Renderer::getInstance()->restoreDefaultState();
    }
};

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

World& world() {
    static World* w = new World(); // kept for the whole run
    return *w;
}

// Engine and bare frames side by side, alternating, with the ratio engine / bare. Argument:
// whether small images are packed into atlas pages.
void BM_GameScreen(benchmark::State& state) {
    World& w = world();
    const bool packed = state.range(0) != 0;
    if (!w.ok || !w.build(packed)) {
        state.SkipWithError("the game screen did not build from the package");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, bareSeconds = 0, engineCpu = 0, bareCpu = 0;
    for (auto _ : state) {
        AutoreleasePoolScope pool;
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        w.engineFrame();
        const auto t1 = Clock::now();
        const double c1 = threadCpuSeconds();
        w.bareFrame();
        const auto t2 = Clock::now();
        const double c2 = threadCpuSeconds();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        engineCpu += c1 - c0;
        bareCpu += c2 - c1;
    }
    const double n = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    // The main thread's own work (llvmpipe rasterises on threads of its own).
    state.counters["engine_cpu_us"] = engineCpu / n * 1e6;
    state.counters["bare_cpu_us"] = bareCpu / n * 1e6;
    state.counters["cpu_ratio"] = bareCpu > 0 ? engineCpu / bareCpu : 0;
    state.counters["draw_calls"] = Renderer::getInstance()->getDrawCallsLastFrame();
    state.counters["draw_calls_without_labels"] = w.drawCallsWithoutLabels;
    state.counters["labels"] = double(w.labels.size());
    state.counters["quads"] = double(w.quads());
    state.counters["textures"] = double(w.textures);
    state.counters["atlas_pages"] = double(AtlasPages::getInstance()->getPageCount());
    TextureCache::getInstance()->setPackingEnabled(true);
}
BENCHMARK(BM_GameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
