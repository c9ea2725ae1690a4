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

struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

const char* const kVs = R"(
attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
uniform vec4 u_projection; varying lowp vec4 v_color; varying highp vec2 v_texCoord;
void main() { gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
              v_color = a_color; v_texCoord = a_texCoord; })";
const char* const kFs = R"(
precision mediump float; uniform sampler2D u_texture; varying lowp vec4 v_color; varying highp vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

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
void collectQuads(Node* node, std::vector<Vertex>& out) {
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
    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
    GLint projection = -1;
    GLint viewport[4] = {0, 0, 0, 0};
    float designWidth = 0, designHeight = 0;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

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
        buildBareProgram();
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

    void buildBareProgram() {
        auto compile = [](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, kVs));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFs));
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glBindAttribLocation(program, 2, "a_texCoord");
        glLinkProgram(program);
        projection = glGetUniformLocation(program, "u_projection");
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        GLuint b[2];
        glGenBuffers(2, b);
        vbo = b[0];
        ibo = b[1];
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
    }

    // The screen's quads, in the projection the renderer uses (its viewport and design size).
    void collectBare() {
        vertices.clear();
        indices.clear();
        collectQuads(scene, vertices);
        for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
            const auto base = std::uint16_t(q * 4);
            for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(std::uint16_t(base + k));
        }
        glGetIntegerv(GL_VIEWPORT, viewport);
        Size design = view->getDesignResolutionSize();
        if (design.width <= 0 || design.height <= 0) design = view->getFrameSize();
        designWidth = design.width;
        designHeight = design.height;
    }

    std::size_t quads() const { return vertices.size() / 4; }

    void engineFrame() {
        Director::getInstance()->mainLoop(1.0f / 60);
        glFinish();
    }

    void bareFrame() {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform4f(projection, 2.0f / designWidth, 2.0f / designHeight, -1, -1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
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
