// Building the game's real screens from the built application package, on the phone's surface
// (960 x 1280 pixels, so the "phone" art package): each benchmark builds one screen description
// through the UI builder with the screen's own scene as owner and the scene's size, as the scene
// does on its first entry. The first build is not timed, so textures, fonts and descriptions are
// as warm as in a game after the screen was shown once. BM_GameScreenWithField adds what the
// game screen builds besides its description: the field's 100 dot descriptions.
//
// Counters: "within_budget" is 1 when a build takes at most 1.6 ms. "labels" and "sprites" are
// the numbers of labels and sprites (sprite, scaled, toggled and button sprites) a build makes,
// "label_share" and "sprite_share" the parts of a build's time spent in their loaders (measured
// in extra builds with those loaders timed): so "without_labels_us" is what a build costs
// besides its labels and "without_labels_sprites_us" the rest of the builder's path.
#include "app/KrGameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Retained.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrDotNode.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUILoader.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "tools/common/HostJvm.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBudgetSeconds = 1.6e-3;
constexpr int kViewWidth = 960;
constexpr int kViewHeight = 1280;
constexpr int kDotsPerField = 100;
// Builds with the label and sprite loaders timed, after the measured ones.
constexpr int kTimedBuilds = 20;

const std::string kPackage = std::string(LB_BUILD_DIR) + "/package";

struct Screen {
    const char* name;
    const char* file;
    kerrow::KrSceneKey key;
};

// Every screen description of the package, with the scene that builds it.
constexpr Screen kScreens[] = {
    {"splash", "splash_scene/splash_scene.json", kerrow::KrSceneKeySplash},
    {"menu", "menu_scene/menu_scene.json", kerrow::KrSceneKeyMenu},
    {"game", "game_scene/game_scene.json", kerrow::KrSceneKeyGame},
    {"move_result", "move_result_scene/move_result_scene.json", kerrow::KrSceneKeyMoveResult},
    {"game_result", "game_result_scene/game_result_scene.json", kerrow::KrSceneKeyGameResult},
    {"statistics", "statistics_scene/statistics_scene.json", kerrow::KrSceneKeyStatistics},
};

// What the builder's path is measured without: the labels (TrueType text rasterised at creation)
// and the sprites (image look-up through the search paths, textures).
enum Kind { kLabels, kSprites, kKinds };

struct TimedType {
    const char* type;
    Kind kind;
};
constexpr TimedType kTimedTypes[] = {{"label", kLabels},          {"label_counter", kLabels},
                                     {"sprite", kSprites},        {"scaled_sprite", kSprites},
                                     {"toggled_sprite", kSprites}, {"button_sprite", kSprites}};

// Stands in for a loader and adds the time spent in it to its kind, less the time of the timed
// loaders that it runs itself (a scaled sprite's content, say).
class TimedLoader : public wrenlib::wrUILoader {
public:
    TimedLoader(wrenlib::wrUILoader* inner, Kind kind) : m_inner(inner), m_kind(kind) {}
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override {
        const double outerNested = std::exchange(s_nested, 0.0);
        const auto start = Clock::now();
        engine::Node* node = m_inner->buildNode(data, owner, size);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        s_seconds[m_kind] += elapsed - s_nested;
        ++s_count[m_kind];
        s_nested = outerNested + elapsed;
        return node;
    }
    wrenlib::wrUILoader* inner() const { return m_inner; }

    static void resetTimes() {
        for (int k = 0; k < kKinds; ++k) s_seconds[k] = 0, s_count[k] = 0;
    }
    static inline double s_seconds[kKinds] = {};
    static inline long s_count[kKinds] = {};

private:
    static inline double s_nested = 0;  // time of timed loaders run by the running one
    engine::Retained<wrenlib::wrUILoader> m_inner;
    Kind m_kind;
};

std::string g_writable;

// The screen descriptions of the package that kScreens leaves out (a new screen wants its own
// benchmark).
std::string unlistedScreens() {
    std::set<std::string> listed;
    for (const Screen& screen : kScreens) listed.insert(screen.file);
    std::string missing;
    const std::filesystem::path custom = kPackage + "/ui/custom";
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(custom, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 11 || name.compare(name.size() - 11, 11, "_scene.json") != 0) continue;
        const std::string relative = std::filesystem::relative(it->path(), custom).string();
        if (listed.count(relative) == 0) missing += (missing.empty() ? "" : ", ") + relative;
    }
    return missing;
}

// The package on a phone's surface, set up by the game manager as at a launch; the reason when
// that fails.
std::string setUp() {
    static const std::string problem = []() -> std::string {
        if (!std::filesystem::exists(kPackage + "/config.json")) return "no built package at " + kPackage;
        if (std::string missing = unlistedScreens(); !missing.empty()) return "screens without a benchmark: " + missing;
        g_writable =
            (std::filesystem::temp_directory_path() / ("uiscreens-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(g_writable);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_writable, ec);
        });
        // The host keeps its files (reminders, analytics) in the same writable directory.
        setenv("LB_WRITABLE_DIR", g_writable.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(g_writable + "/");
        files->setResourceRoot(kPackage);
        if (lbtools::startHostJvm() == nullptr) return "the Java VM did not start";
        engine::Director* director = engine::Director::getInstance();
        engine::GLViewSDL* view = engine::GLViewSDL::create("bench", kViewWidth, kViewHeight);
        if (view == nullptr) return "no GL view";
        view->retain();
        director->setOpenGLView(view);
        director->setRenderBackend(engine::Renderer::getInstance());
        if (!kerrow::KrGameManager::getInstance()->init()) return "the game manager did not start";
        return "";
    }();
    return problem;
}

// Runs `build` (which gives the number of nodes it made, 0 when it failed) once untimed, then
// once per iteration timed; the nodes it made are freed outside the timing.
void measure(benchmark::State& state, const std::function<int()>& build) {
    if (const std::string problem = setUp(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    {
        engine::AutoreleasePoolScope pool;
        if (build() == 0) {
            state.SkipWithError("the screen did not build");
            return;
        }
    }
    double total = 0;
    int nodes = 0;
    for (auto _ : state) {
        engine::AutoreleasePoolScope pool;
        const auto start = Clock::now();
        nodes = build();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perBuild = total / static_cast<double>(state.iterations());

    // The same builds again with the label and sprite loaders timed.
    wrenlib::wrUILoaderLibrary* library = wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary();
    for (const TimedType& timed : kTimedTypes) {
        if (wrenlib::wrUILoader* loader = library->getLoader(timed.type)) {
            auto* stand = new TimedLoader(loader, timed.kind);
            library->registerLoader(timed.type, stand);
            stand->release();
        }
    }
    TimedLoader::resetTimes();
    double timedTotal = 0;
    for (int i = 0; i < kTimedBuilds; ++i) {
        engine::AutoreleasePoolScope pool;
        const auto start = Clock::now();
        build();
        timedTotal += std::chrono::duration<double>(Clock::now() - start).count();
    }
    for (const TimedType& timed : kTimedTypes) {
        if (auto* stand = dynamic_cast<TimedLoader*>(library->getLoader(timed.type))) {
            library->registerLoader(timed.type, stand->inner());
        }
    }
    auto share = [&](Kind kind) { return timedTotal > 0 ? TimedLoader::s_seconds[kind] / timedTotal : 0; };
    const double withoutLabels = perBuild * (1 - share(kLabels));
    const double withoutBoth = perBuild * (1 - share(kLabels) - share(kSprites));

    state.counters["nodes"] = nodes;
    state.counters["labels"] = static_cast<double>(TimedLoader::s_count[kLabels]) / kTimedBuilds;
    state.counters["sprites"] = static_cast<double>(TimedLoader::s_count[kSprites]) / kTimedBuilds;
    state.counters["label_share"] = share(kLabels);
    state.counters["sprite_share"] = share(kSprites);
    state.counters["without_labels_us"] = withoutLabels * 1e6;
    state.counters["without_labels_sprites_us"] = withoutBoth * 1e6;
    state.counters["within_budget"] = perBuild <= kBudgetSeconds ? 1 : 0;
    state.counters["within_budget_without_labels"] = withoutLabels <= kBudgetSeconds ? 1 : 0;
}

int countNodes(const engine::Node* node) {
    if (node == nullptr) return 0;
    int count = 1;
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) count += countNodes(static_cast<engine::Node*>(child));
    }
    return count;
}

// The screen's scene, made once and kept: the owner of every build of its description.
engine::Node* ownerOf(const Screen& screen) {
    static engine::Retained<engine::Node> owners[std::size(kScreens)];
    engine::Retained<engine::Node>& owner = owners[&screen - kScreens];
    if (!owner) owner = kerrow::KrSceneFactory::create()->getScene(screen.key);
    return owner;
}

void BM_Screen(benchmark::State& state, const Screen* screen) {
    measure(state, [screen] {
        engine::Node* owner = ownerOf(*screen);
        if (owner == nullptr) return 0;
        return countNodes(wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(screen->file, owner, owner->getContentSize()));
    });
}

void BM_GameScreenWithField(benchmark::State& state) {
    measure(state, [] {
        const Screen& game = kScreens[2];
        engine::Node* owner = ownerOf(game);
        if (owner == nullptr) return 0;
        // The scene factory builds a screen and its parts in one look-up scope.
        engine::FileUtils::LookupScope lookups;
        int nodes = countNodes(wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(game.file, owner, owner->getContentSize()));
        if (nodes == 0) return 0;
        // Each dot builds its description with itself as owner.
        for (int i = 0; i < kDotsPerField; ++i) {
            kerrow::KrDotNode* dot = kerrow::KrDotNode::create(i);
            if (dot == nullptr || dot->getChildrenCount() == 0) return 0;
            nodes += countNodes(dot);
        }
        return nodes;
    });
}

[[maybe_unused]] const bool registered = [] {
    for (const Screen& screen : kScreens) {
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + screen.name).c_str(), BM_Screen, &screen)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_GameScreenWithField", BM_GameScreenWithField)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
