/*
 * Follows wrActivityIndicatorNode through its life on and off stage and checks what reaches the
 * Java side. With the scripted host the calls are compared as journal lines; with the desktop host
 * a real Java object is created and its state is read through toString. The node asks for its Java
 * indicator on entering the stage and lets go of it on removal, so the tests turn on when addChild
 * and removeFromParent happen. Missing indicators, Java exceptions and touch handling are covered
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/widgets/wrActivityIndicatorNode.h"
#include "tests/kit/extras/TestPad.h"
#include "tests/support/TestDirector.h"
#include "tests/support/TestJvm.h"

using namespace engine;
using namespace wrenlib;

using Lines = std::vector<std::string>;

class ActivityIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        // One step after runWithScene lets the director take up the scene, so a node added by a
        // test enters the stage at once.
        m_td.step();
    }
    void TearDown() override {
        // The fixture's own reference goes first, then the director's; draining afterwards frees
        // what was only waiting in the pool, so nothing carries over into the next test.
        m_scene.reset();
        Director::getInstance()->reset();
        AutoreleasePool::current()->drain();
    }
    // The indicator's Java object described by its own toString.
    static std::string describe(jobject object) {
        JNIEnv* env = lbtest::jvm();
        jclass cls = env->GetObjectClass(object);
        jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
        if (env->ExceptionCheck()) {
            // Most JNI calls are not allowed while an exception is pending, and the returned value
            // means nothing after one. Both are reset before the code goes on.
            env->ExceptionClear();
            text = nullptr;
        }
        std::string result = JniHelper::javaStringToString(env, text);
        // Native code that does not return to Java has to free local references itself, or they
        // pile up on the attached thread. Deleting a null reference does nothing.
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return result;
    }
    // Declared ahead of m_scene, so it is built first and destroyed last.
    testsupport::TestDirector m_td{480, 320};
    Retained<Scene> m_scene;
};

TEST_F(ActivityIndicatorTest, PlatformIndicatorLivesWhileOnStage) {
    // The scripted host returns the string "spinner" as the indicator object, which makes it easy
    // to recognise as the first argument of later journal lines.
    lbtest::host::answerString("wrExtrasHelper", "createActivityIndicator", "spinner");
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(200, 100));
    // Creating the node alone makes no Java call; the indicator is requested only once the node
    // enters the scene.
    EXPECT_TRUE(lbtest::host::journal().empty());
    EXPECT_EQ(node->getPlatformIndicator(), nullptr);
    m_scene->addChild(node);
    ASSERT_NE(node->getPlatformIndicator(), nullptr);
    node->setIndicatorText("Loading…");
    node->setVisible(false);
    EXPECT_TRUE(node->isVisible());  // the node itself stays as it is
    node->setVisible(true);
    node->removeFromParent();
    EXPECT_EQ(node->getPlatformIndicator(), nullptr);
    // The full list is compared, so a missing, repeated or reordered call fails. The two
    // visibility lines show that setVisible was passed on to Java while the node's own flag stayed
    // true.
    EXPECT_EQ(lbtest::host::journal(),
              (Lines{
                  "wrExtrasHelper.createActivityIndicator()",
                  "wrExtrasHelper.setActivityIndicatorText(\"spinner\", \"Loading…\")",
                  "wrExtrasHelper.setActivityIndicatorVisibility(\"spinner\", false)",
                  "wrExtrasHelper.setActivityIndicatorVisibility(\"spinner\", true)",
                  "wrExtrasHelper.removeActivityIndicator(\"spinner\")",
              }));
    // Off stage, calls go nowhere; a new entry makes a new platform indicator.
    lbtest::host::clearJournal();
    node->setIndicatorText("x");
    EXPECT_TRUE(lbtest::host::journal().empty());
    m_scene->addChild(node);
    // The text set while off stage is not sent later: the new entry causes only the creation call.
    EXPECT_EQ(lbtest::host::journal(), Lines{"wrExtrasHelper.createActivityIndicator()"});
    node->removeFromParent();
}

TEST_F(ActivityIndicatorTest, HidingLeavesTheFadeLayer) {
    lbtest::host::answerString("wrExtrasHelper", "createActivityIndicator", "spinner");
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(200, 100));
    // The fade layer is there from the start as a hidden child of the node's size, black with an
    // opacity of 200 out of 255.
    LayerColor* fade = node->getFadeLayer();
    EXPECT_EQ(fade->getParent(), node.get());
    EXPECT_EQ(fade->getContentSize(), Size(200, 100));
    EXPECT_EQ(fade->getOpacity(), 200);
    EXPECT_EQ(fade->getColor(), Color3B(0, 0, 0));
    EXPECT_FALSE(fade->isVisible());
    EXPECT_FALSE(node->getFadeEnabled());
    EXPECT_EQ(node->getContentSize(), Size(200, 100));
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
    node->setFadeEnabled(true);
    EXPECT_TRUE(fade->isVisible());
    m_scene->addChild(node);
    // Hiding is meant for the Java indicator only, so neither the fade layer nor the node may
    // follow. Only setFadeEnabled() switches the layer.
    node->setVisible(false);
    EXPECT_TRUE(fade->isVisible());
    EXPECT_TRUE(node->isVisible());
    node->setContentSize(Size(50, 60));
    // The layer has to be resized along with the node, or it would darken the wrong area.
    EXPECT_EQ(fade->getContentSize(), Size(50, 60));
    node->setFadeEnabled(false);
    EXPECT_FALSE(fade->isVisible());
    node->removeFromParent();
}

TEST_F(ActivityIndicatorTest, WithoutAJavaIndicatorItIsAPlainNode) {
    // The host gives no indicator (null).
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(100, 100));
    m_scene->addChild(node);
    EXPECT_EQ(node->getPlatformIndicator(), nullptr);
    node->setVisible(false);
    node->setIndicatorText("t");
    node->removeFromParent();
    // Creation was tried once and nothing came after it: without an indicator, visibility, text
    // and removal make no Java call.
    EXPECT_EQ(lbtest::host::journal(), Lines{"wrExtrasHelper.createActivityIndicator()"});

    // No Java side at all: the method cannot be found.
    lbtest::host::clearJournal();
    JavaVM* vm = JniHelper::getJavaVM();
    // Without a JavaVM the helper cannot reach Java at all, and the node has to get through the
    // same calls.
    JniHelper::setJavaVM(nullptr);
    Retained<wrActivityIndicatorNode> lone = wrActivityIndicatorNode::create(Size(100, 100));
    m_scene->addChild(lone);
    EXPECT_EQ(lone->getPlatformIndicator(), nullptr);
    lone->setVisible(false);
    lone->setIndicatorText("t");
    EXPECT_TRUE(lone->isVisible());
    lone->removeFromParent();
    // The VM has to be put back for the tests that follow. The checks above are EXPECT, which
    // carries on after a failure, so this line is still reached.
    JniHelper::setJavaVM(vm);
    EXPECT_TRUE(lbtest::host::journal().empty());
}

TEST_F(ActivityIndicatorTest, SwallowsEveryTouchWhenTouchIsOn) {
    TestPad* pad = TestPad::create(0, 0, 480, 320);
    // The pad fills the whole view, so it would get each touch that nobody else claims. The
    // indicator has to come before even this priority once its touch handling is on.
    pad->setTouchPriority(-1000);
    m_scene->addChild(pad);
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(10, 10));
    m_scene->addChild(node);
    m_td.touchBegin(1, 400, 300);  // far outside the indicator's own size
    m_td.touchEnd(1, 400, 300);
    EXPECT_EQ(pad->presses, 1);  // touch handling is off by default
    node->setTouchEnabled(true);
    m_td.touchBegin(1, 400, 300);
    m_td.touchEnd(1, 400, 300);
    // The count stays at 1 although the touch lies far outside the 10 by 10 node: the indicator
    // claims touches whatever their position.
    EXPECT_EQ(pad->presses, 1);
    node->removeFromParent();
    m_td.touchBegin(1, 400, 300);
    m_td.touchEnd(1, 400, 300);
    // Once the node is removed it no longer claims touches, and the pad counts its second press.
    EXPECT_EQ(pad->presses, 2);
}

TEST_F(ActivityIndicatorTest, DesktopIndicatorKeepsItsState) {
    // The desktop host keeps real state, so the effect of the calls can be read back and not just
    // their order.
    lbtest::host::useDesktop();
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(100, 100));
    m_scene->addChild(node);
    ASSERT_NE(node->getPlatformIndicator(), nullptr);
    EXPECT_EQ(describe(node->getPlatformIndicator()), "ActivityIndicator(visible, \"\")");
    node->setIndicatorText("Saving");
    node->setVisible(false);
    EXPECT_EQ(describe(node->getPlatformIndicator()), "ActivityIndicator(hidden, \"Saving\")");
    node->setVisible(true);
    node->setIndicatorText(nullptr);
    // A null text arrives as empty text and replaces "Saving".
    EXPECT_EQ(describe(node->getPlatformIndicator()), "ActivityIndicator(visible, \"\")");
    // The node gives up its own reference on removal. A second global reference keeps the Java
    // object reachable, so its final state can still be read.
    jobject kept = JniHelper::newGlobalRef(node->getPlatformIndicator());
    node->removeFromParent();
    EXPECT_EQ(describe(kept), "ActivityIndicator(removed, \"\")");
    JniHelper::deleteGlobalRef(kept);
    lbtest::host::useScripted();
}

TEST_F(ActivityIndicatorTest, JavaFailuresLeaveAPlainNodeAndNoPendingException) {
    // An indicator whose later calls throw is still let go of on removal.
    lbtest::host::answerString("wrExtrasHelper", "createActivityIndicator", "spinner");
    // Both later calls are made to throw, while creation still succeeds.
    lbtest::host::fail("wrExtrasHelper", "setActivityIndicatorText");
    lbtest::host::fail("wrExtrasHelper", "removeActivityIndicator");
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(100, 100));
    m_scene->addChild(node);
    ASSERT_NE(node->getPlatformIndicator(), nullptr);
    node->setIndicatorText("x");
    // An exception left pending would disturb the next JNI call, even an unrelated one, so the
    // node has to clear it.
    EXPECT_FALSE(lbtest::jvm()->ExceptionCheck());
    node->removeFromParent();
    EXPECT_FALSE(lbtest::jvm()->ExceptionCheck());
    // The reference is dropped even though the Java call for removal threw.
    EXPECT_EQ(node->getPlatformIndicator(), nullptr);

    // A creation that throws gives no indicator.
    lbtest::host::fail("wrExtrasHelper", "createActivityIndicator");
    m_scene->addChild(node);
    EXPECT_EQ(node->getPlatformIndicator(), nullptr);
    EXPECT_FALSE(lbtest::jvm()->ExceptionCheck());
    node->setVisible(false);
    node->removeFromParent();
    // The last entry is still the creation call, so hiding and removing the node afterwards sent
    // nothing to Java.
    EXPECT_EQ(lbtest::host::journal().back(), "wrExtrasHelper.createActivityIndicator()");
}

// The node holds the Java indicator only while on stage: once removed, nothing keeps it alive.
TEST_F(ActivityIndicatorTest, RemovalReleasesTheJavaIndicator) {
    lbtest::host::useDesktop();
    JNIEnv* env = lbtest::jvm();
    Retained<wrActivityIndicatorNode> node = wrActivityIndicatorNode::create(Size(100, 100));
    m_scene->addChild(node);
    ASSERT_NE(node->getPlatformIndicator(), nullptr);
    // A weak global reference does not keep the object alive, so it can tell whether something
    // else does.
    jweak weak = env->NewWeakGlobalRef(node->getPlatformIndicator());
    node->removeFromParent();
    jclass system = env->FindClass("java/lang/System");
    jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    // System.gc() is only a request, so it is tried up to five times. A weak reference compares
    // equal to null once its object has been collected, which ends the loop early.
    for (int i = 0; i < 5 && !env->IsSameObject(weak, nullptr); ++i) env->CallStaticVoidMethod(system, gc);
    EXPECT_TRUE(env->IsSameObject(weak, nullptr));
    env->DeleteWeakGlobalRef(weak);
    env->DeleteLocalRef(system);
    lbtest::host::useScripted();
}
