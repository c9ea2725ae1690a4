// A frame of 1,000 sprites over two textures (500 of A, then 500 of B) drawn through the engine
// (scene graph, sprites, renderer batching), against a bare GLES2 loop that draws the same quads
// with the same shader, one draw call per texture. Offscreen (Mesa llvmpipe); every frame ends
// with glFinish so that both sides pay for their pixels.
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

struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

const char* const kVs = R"(
attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
uniform vec4 u_projection; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;
void main() { gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
              v_color = a_color; v_texCoord = a_texCoord; })";
const char* const kFs = R"(
precision mediump float; uniform sampler2D u_texture; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

// Everything both sides share: the GL view, the two textures and the sprite positions.
struct World {
    Retained<GLViewSDL> view;
    Retained<Texture2D> textures[2];
    Retained<Scene> scene;
    std::vector<Point> positions;
    // bare loop
    GLuint program = 0, vbo = 0, ibo = 0;
    GLint projection = -1;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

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
        GLuint b[2];
        glGenBuffers(2, b);
        vbo = b[0];
        ibo = b[1];
        const float h = kSide / 2.0f;
        for (int i = 0; i < kSprites; ++i) {
            const Point p = positions[i];
            const auto base = std::uint16_t(vertices.size());
            vertices.push_back({p.x - h, p.y + h, 255, 255, 255, 255, 0, 0});
            vertices.push_back({p.x - h, p.y - h, 255, 255, 255, 255, 0, 1});
            vertices.push_back({p.x + h, p.y + h, 255, 255, 255, 255, 1, 0});
            vertices.push_back({p.x + h, p.y - h, 255, 255, 255, 255, 1, 1});
            for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(std::uint16_t(base + k));
        }
    }

    void engineFrame() {
        Director::getInstance()->mainLoop(1.0f / 60);
        glFinish();
    }

    void bareFrame() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform4f(projection, 2.0f / kWidth, 2.0f / kHeight, -1, -1);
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
        for (int t = 0; t < 2; ++t) {
            glBindTexture(GL_TEXTURE_2D, textures[t]->getName());
            glDrawElements(GL_TRIANGLES, kSprites / 2 * 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(std::size_t(t) * kSprites / 2 * 6 * 2));
        }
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
