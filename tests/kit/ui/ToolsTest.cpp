// The description writers' tools, run as their users run them on the fixture packages.
#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;  // stdout and stderr
};

// `stream` names what is kept: "2>&1" (both), "2>/dev/null" (standard output alone).
ToolRun run(const std::string& command, const std::string& stream = "2>&1") {
    ToolRun result;
    // Under the sanitizers, keep LeakSanitizer's report of used suppressions out of the output.
    const std::string quiet = std::getenv("LSAN_OPTIONS") != nullptr ? "LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" " : "";
    FILE* pipe = popen((quiet + command + " " + stream).c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const std::string kUICheck = std::string(LB_BUILD_DIR) + "/tools/uicheck/uicheck";
const std::string kUIPreview = std::string(LB_BUILD_DIR) + "/tools/uipreview/uipreview";
const std::string kFixtures = std::string(LB_TEST_FIXTURES) + "/kit/ui";

} // namespace

TEST(UICheckTool, ACleanPackagePassesSilently) {
    ASSERT_TRUE(std::filesystem::exists(kUICheck)) << kUICheck;
    const ToolRun r = run(kUICheck + " " + kFixtures + "/good");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST(UICheckTool, EveryProblemIsReportedWithItsFile) {
    const ToolRun r = run(kUICheck + " " + kFixtures + "/bad");
    EXPECT_EQ(r.status, 1);
    const char* const expected[] = {
        "ui/templates/broken.json: cannot be read as a JSON object",
        "ui/templates/dup_b.json: duplicate template id \"dup\" (also in ui/templates/dup_a.json)",
        "ui/templates/noid.json: has no string \"__id\"",
        "ui/templates/cycle_a.json: __parent: template cycle through \"cycle_a\"",
        "ui/templates/orphan.json: __parent: names no template: \"nowhere\"",
        "ui/templates/button.json: __data: key \"enabeld\" is not read by the \"button\" loader",
        "ui/custom/art.json: root: image \"images/only_sd.png\" not found in art/hd",
        // Only an English variant: the German screen has no picture.
        "ui/custom/banner.json: root: image \"images/banner.png\" not found in art/sd for the language \"de\"",
        "ui/custom/banner.json: root: image \"images/banner.png\" not found in art/hd for the language \"de\"",
        "ui/custom/screen.json: __children[0]: unknown \"__type\" \"nodee\"",
        "ui/custom/screen.json: __children[1]: has no \"__type\"",
        "ui/custom/screen.json: __children[2]: \"__instance\" file does not exist or cannot be read: \"parts/missing.json\"",
        "ui/custom/screen.json: __children[3].__data: key \"positon_x\" is not read by the \"node\" loader",
        "ui/custom/screen.json: __children[3]: bad \"debug_color\" (want hexadecimal RRGGBBAA): \"red\"",
        "ui/custom/screen.json: __children[4]: image \"images/none.png\" not found in art/sd",
        "ui/custom/screen.json: __children[5]: font file \"fonts/Missing.ttf\" (for \"Missing\") does not exist",
        "ui/custom/screen.json: __children[6]: the \"button\" loader needs \"enabled\"",
        "ui/custom/screen.json: __children[7]: \"__children\" is not an array",
        "ui/custom/unreadable.json: cannot be read as a JSON object",
        // A counter's text is its format.
        "ui/custom/counter.json: root: the \"label_counter\" loader needs \"text\"",
        // A template's values are its own, used or not.
        "ui/templates/label_counter.json: __data: bad \"debug_color\" (want hexadecimal RRGGBBAA): \"blue\"",
        "ui/templates/tinted.json: __data: bad \"debug_color\" (want hexadecimal RRGGBBAA): \"pink\"",
        // Reserved keys the builder does not know.
        "ui/custom/screen.json: __children[8]: unknown key \"__chlidren\" (the builder ignores it; did you mean \"__children\"?)",
        "ui/templates/tinted.json: unknown key \"__date\" (the builder ignores it; did you mean \"__data\"?)",
        "ui/templates/tinted.json: unknown key \"__notes\" (the builder ignores it)\n",
        // A texture set's image is looked for in every art package.
        "texture_sets.json: sets_of_textures.missing: image \"sheets/nowhere.png\" not found in art/sd",
        "texture_sets.json: sets_of_textures.missing: image \"sheets/nowhere.png\" not found in art/hd",
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Nothing about what is fine.
    EXPECT_EQ(r.out.find("logo.png"), std::string::npos);
    EXPECT_EQ(r.out.find("banner.png\" not found in art/sd\n"), std::string::npos);
    EXPECT_EQ(r.out.find("\"en\""), std::string::npos);
    EXPECT_EQ(r.out.find("Title.ttf"), std::string::npos);
    // The description that uses a template with a bad colour holds none itself.
    EXPECT_EQ(r.out.find("ui/custom/counter.json: root: bad"), std::string::npos) << r.out;

    // Problems, then the count, all on standard output.
    const ToolRun out = run(kUICheck + " " + kFixtures + "/bad", "2>/dev/null");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.out, r.out);
    const std::vector<std::string> printed = lines(out.out);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "uicheck: " + std::to_string(printed.size() - 1) + " problem(s)");
}

TEST(UICheckTool, BadInputIsOneLineAndExitTwo) {
    for (const std::string& args : {std::string(""), std::string("/nonexistent/package"), kFixtures,
                                    std::string("--help")}) {
        const ToolRun r = run(kUICheck + " " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(lines(r.out).size(), 1u) << args << ": " << r.out;
    }
}

TEST(UIPreviewTool, TreeShowsTheBuiltNodesWithTheirGeometryAndBinds) {
    ASSERT_TRUE(std::filesystem::exists(kUIPreview)) << kUIPreview;
    const ToolRun r = run(kUIPreview + " --root " + kFixtures + "/good --file screen.json --tree");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> expected = {
        "art_package=sd content_scale_factor=1 visible_size=(320, 480)",
        "scene wrenlib::wrNode position=(0, 0) anchor=(0, 0) size=(320, 480) scale=(1, 1) rotation=0 z=0 visible bound=root",
        "  node wrenlib::wrNode position=(160, 460) anchor=(0.5, 1) size=(280, 80) scale=(1, 1) rotation=0 z=0 visible bound=panel",
        "  node wrenlib::wrNode position=(90, 240) anchor=(0.5, 0.5) size=(100, 60) scale=(1, 1) rotation=0 z=0 visible bound=left_card",
        "    node wrenlib::wrNode position=(100, 60) anchor=(1, 1) size=(20, 20) scale=(1, 1) rotation=0 z=0 visible",
        "  node wrenlib::wrNode position=(20, 20) anchor=(0, 0) size=(60, 60) scale=(0.5, 0.5) rotation=0 z=0 visible",
        "  node wrenlib::wrNode position=(230, 240) anchor=(0.5, 0.5) size=(100, 60) scale=(1, 1) rotation=15 z=2 visible bound=right_card",
        "    node wrenlib::wrNode position=(100, 60) anchor=(1, 1) size=(20, 20) scale=(1, 1) rotation=0 z=0 visible",
    };
    EXPECT_EQ(lines(r.out), expected);

    const ToolRun type = run(kUIPreview + " --root " + kFixtures + "/good --type node --tree");
    ASSERT_EQ(type.status, 0) << type.out;
    EXPECT_EQ(lines(type.out),
              (std::vector<std::string>{"art_package=sd content_scale_factor=1 visible_size=(320, 480)",
                                        "node wrenlib::wrNode position=(0, 0) anchor=(0, 0) size=(0, 0) scale=(1, 1) rotation=0 z=0 visible"}));
}

// The tree starts with what the screen is drawn with and gives each label's text, in the
// language shown (with its key when that is translated).
TEST(UIPreviewTool, TreeShowsTheArtPackageScaleVisibleSizeAndLabelTexts) {
    struct Case {
        std::string args;
        std::string header;
        std::string label;
    };
    const Case cases[] = {
        {"", "art_package=sd content_scale_factor=1 visible_size=(320, 480)", "text=\"Play\" key=\"menu/play\""},
        {" --screen 640x960 --language de", "art_package=hd content_scale_factor=2 visible_size=(320, 480)",
         "text=\"Spielen\" key=\"menu/play\""},
        // A wider screen than the canvas: the canvas fills it by height, its sides cut off.
        {" --screen 480x480 --art-package hd", "art_package=hd content_scale_factor=2 visible_size=(320, 320)",
         "text=\"Play\" key=\"menu/play\""},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(kUIPreview + " --root " + kFixtures + "/good --file images.json --tree" + c.args, "2>/dev/null");
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.out;
        const std::vector<std::string> tree = lines(r.out);
        ASSERT_GE(tree.size(), 2u) << r.out;
        EXPECT_EQ(tree[0], c.header) << c.args;
        EXPECT_NE(r.out.find("  label wrenlib::wrLabel "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" visible " + c.label + "\n"), std::string::npos) << c.args << "\n" << r.out;
    }
}

// What the game passes over, the preview passes over the same way, saying so in one line.
TEST(UIPreviewTool, AnUnknownLanguageOrArtPackageFallsBackAsInTheGame) {
    const std::string base = kUIPreview + " --root " + kFixtures + "/good --file images.json --tree";
    const ToolRun plain = run(base, "2>/dev/null");
    ASSERT_EQ(plain.status, 0) << plain.out;
    const std::pair<std::string, std::string> cases[] = {
        {" --language fr",
         "uipreview: the package has no string table for the language \"fr\"; showing the default language \"en\", as the game does"},
        {" --art-package zz",
         "uipreview: config.json offers no art package \"zz\"; chose \"sd\" as if none were forced, as the game does"},
    };
    for (const auto& [args, message] : cases) {
        const ToolRun out = run(base + args, "2>/dev/null");
        EXPECT_EQ(out.status, 0) << args;
        EXPECT_EQ(out.out, plain.out) << args;
        const ToolRun err = run(base + args, "2>&1 >/dev/null");
        EXPECT_EQ(lines(err.out), std::vector<std::string>{message}) << args;
    }
}

// A frame of a texture set is found as the game finds it.
TEST(UIPreviewTool, FramesOfTheTextureSetsAreShown) {
    const ToolRun r = run(kUIPreview + " --root " + kFixtures + "/good --file framed.json --tree");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> tree = lines(r.out);
    ASSERT_EQ(tree.size(), 6u) << r.out;
    EXPECT_EQ(tree[2], "  sprite wrenlib::wrSprite position=(0, 0) anchor=(0, 0) size=(16, 16) scale=(1, 1) rotation=0 z=0 visible bound=red");
    EXPECT_EQ(tree[4], "  sprite wrenlib::wrSprite position=(20, 0) anchor=(0, 0) size=(16, 8) scale=(1, 1) rotation=0 z=0 visible");
}

// Why nothing was built, and where: the builder's start, and children left out of a tree.
TEST(UIPreviewTool, WhatBuildsNothingIsNamedWithWhereAndWhy) {
    const ToolRun start = run(kUIPreview + " --root " + kFixtures + "/bad --file screen.json --tree");
    EXPECT_EQ(start.status, 2);
    EXPECT_NE(start.out.find("uipreview: the UI builder cannot start from ui/ui_config.json: ui/templates/dup_b.json: __id: "
                             "duplicate template id \"dup\" (also in ui/templates/dup_a.json)\n"),
              std::string::npos)
        << start.out;

    const std::string root = std::string(std::getenv("LB_WRITABLE_DIR")) + "/preview-holes";
    std::filesystem::remove_all(root);
    std::filesystem::copy(kFixtures + "/good", root, std::filesystem::copy_options::recursive);
    std::ofstream(root + "/ui/custom/holes.json") << R"({"__type": "node", "__children": [
        {"__type": "sprite", "__data": {"filename": "images/none.png"}},
        {"__type": "nodee"},
        {"__type": "node", "__children": [{"__instance": "parts/gone.json"}, {"__type": "label", "__data": {"text": "x"}}]}]})";
    const ToolRun holes = run(kUIPreview + " --root " + root + " --file holes.json --tree", "2>&1 >/dev/null");
    EXPECT_EQ(holes.status, 0) << holes.out;
    EXPECT_EQ(lines(holes.out),
              (std::vector<std::string>{
                  "uipreview: ui/custom/holes.json: __children[0]: the \"sprite\" loader builds nothing: image "
                  "\"images/none.png\" is neither a file in the search paths nor a sprite frame \"none.png\"",
                  "uipreview: ui/custom/holes.json: __children[1]: no loader is registered for the \"__type\" \"nodee\"",
                  "uipreview: ui/custom/holes.json: __children[2].__children[0]: its \"__instance\" file cannot be read as a "
                  "JSON object: \"parts/gone.json\""}));

    const std::pair<std::string, std::vector<std::string>> empty[] = {
        {" --file missing.json",
         {"uipreview: ui/custom/missing.json: cannot be read as a JSON object", "uipreview: \"missing.json\" built nothing"}},
        {" --type no_such_type",
         {"uipreview: (the type \"no_such_type\"): root: no loader is registered for the \"__type\" \"no_such_type\"",
          "uipreview: the type \"no_such_type\" built nothing"}},
    };
    for (const auto& [args, expected] : empty) {
        const ToolRun r = run(kUIPreview + " --root " + kFixtures + "/good --tree" + args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(lines(r.out), expected) << args;
    }
}

// With no display, --window says so and ends at once (a hung run is cut off, and fails).
TEST(UIPreviewTool, WindowWithoutADisplaySaysSoAndEnds) {
    for (const std::string driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=x11"}) {
        const ToolRun r = run("env -u DISPLAY -u WAYLAND_DISPLAY " + driver + " timeout 60 " + kUIPreview + " --root " +
                              kFixtures + "/good --file screen.json --window");
        EXPECT_EQ(r.status, 2) << driver << ": " << r.out;
        const std::vector<std::string> out = lines(r.out);
        ASSERT_EQ(out.size(), 1u) << driver << ": " << r.out;
        EXPECT_EQ(out[0].rfind("uipreview: no window can open: ", 0), 0u) << out[0];
    }
}

TEST(UIPreviewTool, PngShowsTheScreenAtTheScreenSize) {
    const std::string png = std::string(std::getenv("LB_WRITABLE_DIR")) + "/preview.png";
    const ToolRun r = run(kUIPreview + " --root " + kFixtures + "/good --file screen.json --screen 640x960 --png " + png);
    ASSERT_EQ(r.status, 0) << r.out;
    engine::AutoreleasePoolScope pool;
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(png));
    ASSERT_EQ(image->getWidth(), 640);
    ASSERT_EQ(image->getHeight(), 960);
    // Rows top-down, two pixels per point: the blue panel's middle, a red card's middle, empty black.
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(320, 120), (std::vector<int>{0x30, 0x60, 0xc0}));
    EXPECT_EQ(rgb(160, 480), (std::vector<int>{0xc0, 0x30, 0x30}));
    EXPECT_EQ(rgb(320, 700), (std::vector<int>{0, 0, 0}));
}

TEST(UIPreviewTool, BadInputIsOneLine) {
    const std::string good = " --root " + kFixtures + "/good";
    const std::pair<std::string, int> cases[] = {
        {"", 2},
        {good + " --file screen.json", 2},                        // nothing to do
        {good + " --file screen.json --type node --tree", 2},     // both
        {good + " --file screen.json --tree --screen 12", 2},
        {" --root /nonexistent --file screen.json --tree", 2},
        {" --root " + kFixtures + " --file screen.json --tree", 2},  // no config.json
    };
    for (const auto& [args, status] : cases) {
        const ToolRun r = run(kUIPreview + args);
        EXPECT_EQ(r.status, status) << args << ": " << r.out;
        EXPECT_EQ(lines(r.out).size(), 1u) << args << ": " << r.out;
    }
}

namespace {

// A tool left running, its output read line by line as it comes.
class RunningTool {
public:
    explicit RunningTool(const std::string& command) {
        // The shell prints its pid and becomes the tool, so the pid is the tool's.
        m_pipe = popen(("exec 2>&1; echo $$; exec " + command).c_str(), "r");
        std::string pid;
        if (m_pipe != nullptr && nextLine(pid)) m_pid = std::atoi(pid.c_str());
    }
    ~RunningTool() { stop(); }
    bool running() const { return m_pid > 0; }
    // The next line; false when the tool ended or wrote nothing for a minute (a hung tool must
    // not hang the test).
    bool nextLine(std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (const std::size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
                line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{fileno(m_pipe), POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fileno(m_pipe), chunk, sizeof chunk);
            if (n <= 0) return false;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // The next `count` lines, or fewer when the output ends.
    std::vector<std::string> nextLines(std::size_t count) {
        std::vector<std::string> out;
        for (std::string line; out.size() < count && nextLine(line);) out.push_back(line);
        return out;
    }
    // Ends the tool as closing its window does (SDL turns the signal into a quit event); its
    // exit status.
    int stop() {
        if (m_pipe == nullptr) return -1;
        if (m_pid > 0) kill(m_pid, SIGTERM);
        const int status = pclose(m_pipe);
        m_pipe = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    FILE* m_pipe = nullptr;
    int m_pid = 0;
    std::string m_buffer;
};

} // namespace

// With --window the preview stays open and builds again whenever a file of the UI directories
// changes: an edited description shows at once, with the builder's kept descriptions in play.
TEST(UIPreviewTool, WindowBuildsAgainWhenADescriptionChanges) {
    const std::string root = std::string(std::getenv("LB_WRITABLE_DIR")) + "/preview-window";
    std::filesystem::remove_all(root);
    std::filesystem::copy(kFixtures + "/good", root, std::filesystem::copy_options::recursive);
    const std::string screen = root + "/ui/custom/screen.json";
    const std::string card = root + "/ui/custom/parts/card.json";
    auto replace = [&root](const std::string& path, const std::string& from, const std::string& to) {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // Written beside the UI directories and moved in, so the preview never reads a
        // half-written file.
        std::ofstream(root + "/edit.tmp", std::ios::binary) << text;
        std::filesystem::rename(root + "/edit.tmp", path);
    };

    RunningTool tool(kUIPreview + " --root " + root + " --file screen.json --tree --window");
    ASSERT_TRUE(tool.running());
    std::vector<std::string> first = tool.nextLines(8);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0].rfind("art_package=", 0), 0u) << first[0];
    first.erase(first.begin());
    EXPECT_NE(first[1].find("bound=panel"), std::string::npos) << first[1];
    EXPECT_NE(first[1].find("position=(160, 460)"), std::string::npos) << first[1];

    // The screen itself (the same size: -20 becomes -40), then a component it instances twice.
    replace(screen, "\"position_y\": -20", "\"position_y\": -40");
    std::vector<std::string> second = tool.nextLines(8);
    ASSERT_EQ(second.size(), 8u);
    second.erase(second.begin());
    EXPECT_NE(second[1].find("position=(160, 440)"), std::string::npos) << second[1];
    EXPECT_NE(second[2].find("size=(100, 60)"), std::string::npos) << second[2];

    replace(card, "\"content_size_x\": 100", "\"content_size_x\": 120");
    std::vector<std::string> third = tool.nextLines(8);
    ASSERT_EQ(third.size(), 8u);
    third.erase(third.begin());
    EXPECT_NE(third[1].find("position=(160, 440)"), std::string::npos) << third[1];
    EXPECT_NE(third[2].find("size=(120, 60)"), std::string::npos) << third[2];
    EXPECT_NE(third[5].find("size=(120, 60)"), std::string::npos) << third[5];

    // A file replaced by one dated years earlier (a copy that kept its date, a checkout): the
    // newest time below the directories stays the component's, and the change still shows.
    replace(screen, "\"position_y\": -40", "\"position_y\": -60");
    std::filesystem::last_write_time(screen, std::filesystem::last_write_time(card) - std::chrono::hours(24 * 365 * 20));
    std::vector<std::string> fourth = tool.nextLines(8);
    ASSERT_EQ(fourth.size(), 8u);
    fourth.erase(fourth.begin());
    EXPECT_NE(fourth[1].find("position=(160, 420)"), std::string::npos) << fourth[1];
    EXPECT_EQ(tool.stop(), 0);
}
