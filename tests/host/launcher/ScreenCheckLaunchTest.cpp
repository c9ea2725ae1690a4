// The launcher's --check: the screen checks of the running scene written at a game time. A copy
// of the built package with the menu of tests/fixtures/check (the shipped menu and one planted
// fault per check) shows every check firing once on its node; the shipped menu is clean.
#include "tests/host/launcher/LaunchSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace launchtest;

namespace {

class ScreenCheckLaunchTest : public LaunchFixture {
protected:
    // The built package with the planted faults laid over it.
    std::string plantedPackage() {
        const fs::path package = dir / "package";
        fs::copy(LB_PACKAGE_DIR, package, fs::copy_options::recursive);
        fs::copy(fs::path(LB_TEST_FIXTURES) / "check" / "package", package,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return package.string();
    }

    struct Line {
        std::string check, node, detail;
    };
    std::vector<Line> problems(const char* name) {
        std::vector<Line> out;
        for (const std::string& l : lines(readFile(dir / name))) {
            const std::size_t a = l.find('\t');
            const std::size_t b = a == std::string::npos ? a : l.find('\t', a + 1);
            EXPECT_NE(b, std::string::npos) << "not three fields: " << l;
            if (b == std::string::npos) continue;
            out.push_back({l.substr(0, a), l.substr(a + 1, b - a - 1), l.substr(b + 1)});
        }
        return out;
    }
};

} // namespace

TEST_F(ScreenCheckLaunchTest, EveryPlantedFaultIsFoundOnceOnItsNodeAndNothingElse) {
    const std::string package = plantedPackage();
    const lbtest::ChildResult r =
        launch({}, {"--package", package, "--frames", "400", "--check", dumpOption("6", "menu.txt")});
    ASSERT_EQ(r.status, 0) << r.err;

    // The check, the node it names (the planted name, below the menu scene) and a word of its detail.
    struct Expected {
        std::string node;
        std::string detail;
    };
    const std::map<std::string, Expected> expected = {
        {"cut_off", {"KrMenuScene/wrNode/planted_cut_off", "pt more width"}},
        {"off_screen", {"KrMenuScene/wrNode/planted_off_screen", "past the right edge by"}},
        {"overlap", {"KrMenuScene/wrNode/planted_overlap", "KrMenuScene/wrNode/planted_overlap_other"}},
        {"missing_key", {"KrMenuScene/wrNode/planted_missing_key", "\"ui_kit/x\""}},
        {"missing_image", {"KrMenuScene", "\"menu/planted_missing_image.png\""}},
        {"contrast", {"KrMenuScene/wrNode/planted_contrast", "below 4.5:1"}},
        {"small_target", {"KrMenuScene/wrNode/planted_small_target", "12.5x12.5 dp"}},
    };
    const std::vector<Line> found = problems("menu.txt");
    std::map<std::string, int> count;
    for (const Line& p : found) {
        ++count[p.check];
        const auto it = expected.find(p.check);
        ASSERT_NE(it, expected.end()) << "unexpected: " << p.check << " " << p.node << " " << p.detail;
        EXPECT_EQ(p.node, it->second.node) << p.check;
        EXPECT_NE(p.detail.find(it->second.detail), std::string::npos) << p.check << ": " << p.detail;
    }
    for (const auto& [check, where] : expected) EXPECT_EQ(count[check], 1) << check << " on " << where.node;
}

TEST_F(ScreenCheckLaunchTest, TheShippedMenuIsCleanAndASlideIsNotAtRest) {
    const lbtest::ChildResult r = launch({}, {"--frames", "400", "--check", dumpOption("6", "menu.txt"), "--check",
                                              dumpOption("5.1", "slide.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir / "menu.txt"));
    EXPECT_EQ(readFile(dir / "menu.txt"), "");
    const std::vector<Line> slide = problems("slide.txt");
    ASSERT_EQ(slide.size(), 1u);
    EXPECT_EQ(slide[0].check, "not_at_rest");
    EXPECT_EQ(slide[0].node, "KrTransitionScene");
}

TEST_F(ScreenCheckLaunchTest, TheSizeCheckFollowsTheDensity) {
    const std::string package = plantedPackage();
    // The planted button is 40 x 40 points, 25 x 25 frame pixels on the phone: 12.5 dp at the
    // phone's 320 dpi, 25 dp at 160 dpi, and at 80 dpi 50 dp, large enough (no problem).
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "touch area 12.5x12.5 dp, below 48 dp"},
        {{"--dpi", "160"}, "touch area 25x25 dp, below 48 dp"},
        {{"--dpi", "80"}, "none"},
    };
    for (const auto& [options, size] : cases) {
        std::vector<std::string> argv = {"--package", package, "--frames", "361", "--check", dumpOption("6", "menu.txt")};
        argv.insert(argv.end(), options.begin(), options.end());
        const lbtest::ChildResult r = launch({}, argv);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string detail = "none";
        for (const Line& p : problems("menu.txt")) {
            if (p.check == "small_target") detail = p.detail;
        }
        EXPECT_EQ(detail, size);
    }
}

TEST_F(ScreenCheckLaunchTest, AFileThatCannotBeWrittenFailsTheRunAndBadOptionsAreRefused) {
    const lbtest::ChildResult unwritable =
        launch({}, {"--frames", "10", "--check", cat({"0.05:", (dir / "no" / "such" / "dir.txt").string()})});
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.err.find("--check: cannot write"), std::string::npos) << unwritable.err;
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--check", "menu.txt"}, {"--dpi", "0"}, {"--dpi", "many"}, {"--dpi"}}) {
        const lbtest::ChildResult r = launch({}, bad);
        EXPECT_NE(r.status, 0) << bad[0];
        EXPECT_NE(r.err.find(bad[0]), std::string::npos) << r.err;
    }
}
