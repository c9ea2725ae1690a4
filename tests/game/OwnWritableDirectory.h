#pragma once

// The game's tests keep what they store apart: each test writes to a folder of its own below
// $LB_WRITABLE_DIR, never to the real home directory.

#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gametest {

// A writable directory of the running test's own, emptied, becomes the engine's writable path,
// with a user-defaults store that will be read from it; returns its path (ending in '/').
inline std::string useOwnWritableDirectory() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir =
        std::string(std::getenv("LB_WRITABLE_DIR")) + "/" + info->test_suite_name() + "-" + info->name() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir);
    engine::UserDefault::destroyInstance();
    return dir;
}

} // namespace gametest
