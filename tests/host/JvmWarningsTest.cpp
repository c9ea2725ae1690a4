// A checked-JNI warning fails the run wherever it is printed: inside a test it fails that test;
// outside any test (global set-up, global tear-down, at exit) it fails the whole run. Checked by
// running this very program again with a warning provoked at each of those places.
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ChildRun {
    int status = -1;
    std::string output;
};

// This program, limited to the quiet test below, with the warning placed as asked.
ChildRun runQuietTestWithWarningAt(const std::string& where) {
    std::array<char, 4096> self{};
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    ChildRun run;
    if (n <= 0) return run;
    const std::string command = "LBTEST_JVM_WARNING_OUTSIDE_TESTS='" + where + "' '" + std::string(self.data(), n) +
                                "' --gtest_filter=JvmWarnings.QuietTestStartsTheVm 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(JvmWarnings, QuietTestStartsTheVm) {
    ASSERT_NE(lbtest::jvm(), nullptr);
    EXPECT_TRUE(lbtest::jvmWarnings().empty());
}

TEST(JvmWarnings, AWarningOutsideAnyTestFailsTheRun) {
    struct Case {
        const char* where;
        bool fails;
    };
    const Case cases[] = {
        {"none", false},
        {"setup", true},
        {"teardown", true},
        {"exit", true},
    };
    for (const Case& c : cases) {
        const ChildRun run = runQuietTestWithWarningAt(c.where);
        // The quiet test itself passes every time: the warning is not blamed on it.
        EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << c.where << ":\n" << run.output;
        EXPECT_EQ(run.status, c.fails ? 1 : 0) << c.where << ":\n" << run.output;
        EXPECT_EQ(run.output.find("the Java VM warned outside any test: ") != std::string::npos, c.fails)
            << c.where << ":\n" << run.output;
    }
}
