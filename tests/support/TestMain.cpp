// Test entry: every test process runs with a private home and writable directory, so no test
// can touch the real user's files.
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    char pattern[] = "/tmp/lbtest-XXXXXX";
    const char* root = mkdtemp(pattern);
    if (root == nullptr) return 2;
    const std::string home = std::string(root) + "/home";
    const std::string data = std::string(root) + "/data";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(data);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("LB_WRITABLE_DIR", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    srand48(1);
    testing::InitGoogleTest(&argc, argv);
    lbtest::installJvmListener();
    int rc = RUN_ALL_TESTS();
    if (lbtest::reportWarningsOutsideTests()) rc = 1;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
