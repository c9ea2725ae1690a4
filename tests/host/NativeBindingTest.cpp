// The game library as a real Java host loads it: a separate `java` process (so this process's
// statically linked engine stays the only one here) loads the shared library and checks that the
// VM registered every native method of the kit's and the game's Java classes.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string scratch(const std::string& name) {
    const char* base = std::getenv("LB_WRITABLE_DIR");
    return std::string(base != nullptr ? base : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

TEST(NativeBinding, EveryNativeOfTheHostClassesIsBoundWhenTheLibraryLoads) {
    ASSERT_FALSE(lbtest::gameLibraryDirectory().empty()) << "no game library in this build";
    const std::string log = scratch("jni-resolve.log");
    const lbtest::ChildResult r = lbtest::runChild(
        {lbtest::javaExecutable(), "-Xcheck:jni", "-Xlog:jni+resolve=debug:file=" + log, "-cp", lbtest::hostJar(),
         "-Djava.library.path=" + lbtest::gameLibraryDirectory(), "com.wrenlib.host.testing.NativeBindingCheck", log,
         lbtest::hostJar()},
        lbtest::childEnvironment());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("NOT BOUND"), std::string::npos) << r.out;
    // The check found natives to look at: at least the alert button, the activity and the renderer.
    for (const char* name : {"bound com.wrenlib.wrAlertViewHelper.onButtonClicked",
                             "bound com.wrenlib.engine.EngineRenderer.nativeInit",
                             "bound com.wrenlib.engine.EngineRenderer.nativeStep"}) {
        EXPECT_NE(r.out.find(name), std::string::npos) << name << "\n" << r.out;
    }
    EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << r.err;
    std::error_code ec;
    std::filesystem::remove(log, ec);
}

} // namespace
