#include "app/Natives.h"
#include "tests/support/JvmTest.h"

namespace {

class NativesTest : public lbtest::JvmTest {};

} // namespace

// Every native the kit and the game bind exists in the host's classes with the same signature.
TEST_F(NativesTest, EveryTableBinds) {
    EXPECT_TRUE(kerrow::registerNatives(env));
    EXPECT_FALSE(env->ExceptionCheck());
}
