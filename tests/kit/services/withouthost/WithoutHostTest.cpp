// The services in a process whose host cannot be reached (no Java VM at all): every look-up
// fails, so every call answers its neutral value, and the LeadBolt bridge names what it missed.

#include "engine/base/AutoreleasePool.h"
#include "kit/services/wrChartboost.h"
#include "kit/services/wrFacebook.h"
#include "kit/services/wrFacebookShareItem.h"
#include "kit/services/wrLeadBolt.h"
#include "kit/services/wrLeadBoltHelper.h"
#include "kit/services/wrNetworkStatus.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

using namespace wrenlib;

TEST(WithoutHost, NeutralAnswers) {
    engine::AutoreleasePoolScope pool;
    ASSERT_FALSE(lbtest::jvmStarted());
    EXPECT_FALSE(wrNetworkStatus::getInternetConnected());
    EXPECT_EQ(wrChartboost::getInstance()->getTimeout(), -1);
    EXPECT_EQ(wrChartboost::getInstance()->getAppId(), nullptr);
    EXPECT_FALSE(wrChartboost::getInstance()->hasCachedInterstitial(nullptr));
    EXPECT_FALSE(wrFacebook::getInstance()->share(wrFacebookShareItem::create(), nullptr));
}

TEST(WithoutHost, LeadBoltNamesEachMissingMethod) {
    engine::AutoreleasePoolScope pool;
    struct Case {
        void (*call)();
        const char* line;
    };
    const Case cases[] = {
        {[] { wrLeadBoltHelper::getInstance()->init(); }, "init()"},
        {[] { wrLeadBoltHelper::getInstance()->clean(); }, "clean()"},
        {[] { EXPECT_EQ(wrLeadBoltHelper::getInstance()->createOverlay("123456789"), -1); }, "createOverlay(sectionId)"},
        {[] { EXPECT_FALSE(wrLeadBoltHelper::getInstance()->removeOverlay(1)); }, "removeOverlay(handlerId)"},
        {[] { wrLeadBoltHelper::getInstance()->cacheAd(1); }, "cacheAd(handlerId)"},
        {[] { wrLeadBoltHelper::getInstance()->showAd(1); }, "showAd(handlerId)"},
        {[] { wrLeadBoltHelper::getInstance()->hideAd(1); }, "hideAd(handlerId)"},
        {[] { wrLeadBoltHelper::getInstance()->pauseAd(1); }, "pauseAd(handlerId)"},
        {[] { wrLeadBoltHelper::getInstance()->resumeAd(1); }, "resumeAd(handlerId)"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        c.call();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("wrenlib ERROR: wrLeadBoltHelper::") + c.line + " - invalid method signature.\n");
    }
    // No overlay, so no handler: the section is never cached and its id is never printed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wrLeadBolt::getInstance()->hasCachedAd("123456789"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("123456789"), std::string::npos);
    EXPECT_NE(printed.find("createOverlay(sectionId)"), std::string::npos);
}
