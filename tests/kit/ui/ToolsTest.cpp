// The description writers' tools, run as their users run them on the fixture packages.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;  // stdout and stderr
};

ToolRun run(const std::string& command) {
    ToolRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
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
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Nothing about what is fine.
    EXPECT_EQ(r.out.find("logo.png"), std::string::npos);
    EXPECT_EQ(r.out.find("Title.ttf"), std::string::npos);
}

TEST(UICheckTool, BadInputIsOneLineAndExitTwo) {
    for (const std::string& args : {std::string(""), std::string("/nonexistent/package"), kFixtures,
                                    std::string("--help")}) {
        const ToolRun r = run(kUICheck + " " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(lines(r.out).size(), 1u) << args << ": " << r.out;
    }
}
