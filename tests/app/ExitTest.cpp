// The way out: the director ends at its next step and the host activity is asked to finish.
#include "app/KrGameApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/JvmTest.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs application exit against a recorded host and a stepped director, once with the host
// answering and once with its call failing.
class ExitTest : public lbtest::JvmTest {};

TEST_F(ExitTest, EndsTheDirectorAndAsksTheActivityToFinish) {
    testsupport::TestDirector stage;
    kerrow::KrGameApplication app;
    stage.director()->runWithScene(engine::Scene::create());
    stage.step();
    ASSERT_NE(stage.director()->getRunningScene(), nullptr);
    // Removes the calls recorded during start-up, so the journal can be compared with exactly one
    // entry.
    lbtest::host::clearJournal();
    app.exit();
    EXPECT_EQ(lbtest::host::journal(), std::vector<std::string>{"wrActivity.exit()"});
    // Exit only requests the end; the running scene and the scene stack are cleared by this
    // further step.
    stage.step();
    EXPECT_EQ(stage.director()->getRunningScene(), nullptr);
    EXPECT_EQ(stage.director()->getSceneCount(), 0u);
}

TEST_F(ExitTest, WithoutTheHostTheDirectorStillEnds) {
    testsupport::TestDirector stage;
    kerrow::KrGameApplication app;
    stage.director()->runWithScene(engine::Scene::create());
    stage.step();
    // Makes the host's exit call fail, to show that the director's end does not depend on it.
    lbtest::host::fail("wrActivity", "exit");
    app.exit();
    // No Java exception may stay pending, because most JNI calls are not allowed while one is.
    EXPECT_FALSE(env->ExceptionCheck());
    stage.step();
    EXPECT_EQ(stage.director()->getRunningScene(), nullptr);
}

} // namespace
