#pragma once

// Helpers of the host tests: the host's time and queue, its test hooks, and recording natives
// that stand for the library's entries so the stand-ins' reports can be read back in order.

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "tests/support/JvmTest.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hosttest {

using Lines = std::vector<std::string>;
using engine::JniHelper;

constexpr const char* kHooks = "com/wrenlib/host/TestHooks";
constexpr double kStep = 1.0 / 60.0;

// The host's time for the frame that begins (game seconds, clock seconds since the epoch).
inline void setTime(double game, double clock) {
    JniHelper::callStaticVoidMethod("com/wrenlib/host/HostTime", "set", "(DD)V", game, clock);
}

// Runs the calls the host queued for the GL thread; how many ran.
inline int drain() { return JniHelper::callStaticIntMethod("com/wrenlib/host/MainThreadQueue", "drain", "()I"); }

inline Lines splitLines(const std::string& all) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(all.substr(start, nl - start));
    return lines;
}

// A hook of TestHooks that answers lines of text.
inline Lines hookLines(const char* hook) {
    engine::String* text = JniHelper::callStaticStringMethod(kHooks, hook, "()Ljava/lang/String;");
    if (text != nullptr) return splitLines(text->getString());
    std::string failed = "<";
    failed += hook;
    failed += " failed>";
    return Lines{failed};
}

// Starts the host as the launcher does, with options as JSON; the fault's text, empty when none.
inline std::string startHost(const std::string& options) {
    engine::String* fault = JniHelper::callStaticStringMethod(kHooks, "start", "(Ljava/lang/String;)Ljava/lang/String;",
                                                              options);
    return fault != nullptr ? fault->getString() : std::string();
}

using lbtest::readFile;

// A fresh directory of the test's own below the process's writable directory.
inline std::filesystem::path freshDirectory(const std::string& name) {
    const char* root = std::getenv("LB_WRITABLE_DIR");
    std::filesystem::path dir = std::filesystem::path(root != nullptr ? root : "/tmp") / ("host-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The reports that reached the recording natives, in order, e.g. "wrKiipKit.native_onModalShow"
// or "wrLeadBolt.native_onAdCached(123)".
Lines& reports();
// Binds the natives of wrKiipKit, wrChartboost, wrLeadBolt, wrFacebook and wrAlertViewHelper to
// recording functions (the boolean ones answer true) and clears the reports.
void recordNatives();

} // namespace hosttest
