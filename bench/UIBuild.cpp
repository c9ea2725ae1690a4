// Building a game-field-like description through the UI builder: a root node that instances a
// small component (a node with two children) 100 times. BM_ParseFiles is the raw cost of decoding
// the same files (the screen once, the component 100 times) through the keyed archive; the
// "ratio" counter of BM_UIBuildField is its time per build over that. The builder keeps decoded
// files while they stay the same, so its builds look at each file's times instead of decoding
// it; the files are given time to settle first, as an installed package's have.
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUIDescriptionCache.h"
#include "tools/common/HostJvm.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kInstances = 100;

const char* const kCommonData =
    R"("content_size_x": 0, "content_size_y": 0, "offset_x": "none", "offset_y": "none",
       "position_x": 0, "position_y": 0, "anchor_point_x": 0, "anchor_point_y": 0,
       "scale_x": 1, "scale_y": 1, "rotation": 0, "debug_draw": false, "debug_color": "00000000",
       "z_order": 0)";

std::string g_root;
std::chrono::steady_clock::time_point g_written;

void writeFile(const std::string& relative, const std::string& text) {
    const std::string full = g_root + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

void writePackage() {
    g_root = (std::filesystem::temp_directory_path() / ("uibuild-bench-" + std::to_string(getpid()))).string();
    writeFile("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
    writeFile("ui/templates/node.json", std::string(R"({"__id": "node", "__data": {)") + kCommonData + "}}");
    writeFile("ui/templates/dot_base.json",
              R"({"__id": "dot_base", "__parent": "node", "__data": {"content_size_x": 60, "content_size_y": 60,
                  "anchor_point_x": 0.5, "anchor_point_y": 0.5}})");
    writeFile("ui/custom/field/dot.json",
              R"({"__type": "node", "__data": {"content_size_x": 60, "content_size_y": 60, "anchor_point_x": 0.5,
                  "anchor_point_y": 0.5},
                  "__children": [
                    {"__type": "node", "__bind_to_root": "dot", "__data": {"offset_x": "center", "offset_y": "center",
                     "anchor_point_x": 0.5, "anchor_point_y": 0.5, "content_size_x": 20, "content_size_y": 20}},
                    {"__type": "node", "__bind_to_root": "bug", "__data": {"offset_x": "center", "offset_y": "center",
                     "anchor_point_x": 0.5, "anchor_point_y": 0.5, "content_size_x": 50, "content_size_y": 50,
                     "z_order": 1}}]})");
    std::string field = R"({"__type": "node", "__data": {"content_size_x": 600, "content_size_y": 600}, "__children": [)";
    for (int i = 0; i < kInstances; ++i) {
        if (i > 0) field += ",";
        field += R"({"__instance": "field/dot.json", "__data": {"position_x": )" + std::to_string(30 + 60 * (i % 10)) +
                 R"(, "position_y": )" + std::to_string(30 + 60 * (i / 10)) + "}}";
    }
    field += "]}";
    writeFile("ui/custom/field/field.json", field);
    g_written = std::chrono::steady_clock::now();
}

bool setUp() {
    static const bool ready = [] {
        writePackage();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_root, ec);
        });
        // The builder lists its templates through the host's Java side: a VM with the host jar
        // (whose default desktop backend lists the directory).
        if (lbtools::startHostJvm() == nullptr) return false;
        return wrenlib::wrUIBuilder::sharedUIBuilder()->init((g_root + "/ui/ui_config.json").c_str());
    }();
    return ready;
}

double g_parseSeconds = 0;

void BM_ParseFiles(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the UI builder could not start");
        return;
    }
    const std::string field = g_root + "/ui/custom/field/field.json";
    const std::string dot = g_root + "/ui/custom/field/dot.json";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        benchmark::DoNotOptimize(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, field.c_str()));
        for (int i = 0; i < kInstances; ++i) {
            benchmark::DoNotOptimize(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, dot.c_str()));
        }
    }
    g_parseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseFiles)->Unit(benchmark::kMicrosecond);

void BM_UIBuildField(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the UI builder could not start");
        return;
    }
    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    // Files changed a moment ago are read again at each build (their times may not show a
    // further change yet); the package of a game is older than that.
    std::this_thread::sleep_until(g_written + std::chrono::duration<double>(
                                                  wrenlib::wrUIDescriptionCache::kSettleSeconds + 0.1));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        engine::Node* field = builder->buildNode("field/field.json");
        if (field == nullptr || field->getChildrenCount() != kInstances) {
            state.SkipWithError("the field did not build");
            return;
        }
        benchmark::DoNotOptimize(field);
    }
    const double perBuild = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    state.counters["nodes"] = 1 + 3 * kInstances;
    if (g_parseSeconds > 0) state.counters["ratio"] = perBuild / g_parseSeconds;
}
BENCHMARK(BM_UIBuildField)->Unit(benchmark::kMicrosecond);

} // namespace
