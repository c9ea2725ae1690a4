#pragma once

#include "engine/base/AutoreleasePool.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

namespace lbtest {

// A test against the process's Java VM: env is the calling thread's environment, and no test
// may leave a Java exception pending.
class JvmTest : public testing::Test {
protected:
    void SetUp() override {
        env = jvm();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override {
        if (env != nullptr) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        }
    }

    JNIEnv* env = nullptr;
    engine::AutoreleasePoolScope pool;
};

} // namespace lbtest
