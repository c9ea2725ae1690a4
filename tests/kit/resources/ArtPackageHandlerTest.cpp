/*
 * Checks how one art package is picked for a screen and how that choice is then applied to the
 * engine. Packages are offered as a name with a resolution; the frame size, the largest texture
 * size and an optional forced name decide between them. selectArtPackage only chooses, while
 * configure also sets the content scale, the search path and the design resolution. These settings
 * live in engine singletons, so the fixture resets or restores them around each test.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "kit/resources/wrArtPackageHandler.h"
#include "kit/resources/wrArtPackageInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace wrenlib;

namespace {

using Package = std::tuple<const char*, float, float>;

// Builds the list in the order given, which matters to the handler: it settles ties and lets a
// later package replace an earlier one of the same name. The objects belong to the autorelease
// pool, so one has to be open, as the fixture's is.
engine::Array* packagesOf(const std::vector<Package>& list) {
    engine::Array* packages = engine::Array::create();
    for (const auto& [name, width, height] : list) {
        wrArtPackageInfo* info = wrArtPackageInfo::create(name);
        info->setResolution({width, height});
        packages->addObject(info);
    }
    return packages;
}

class ArtPackageHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        savedMaxTextureSize = engine::Configuration::getInstance()->getMaxTextureSize();
        // Replaces the device's limit with a known one that admits the largest standard package
        // (1536), so that results do not depend on the machine.
        engine::Configuration::getInstance()->setMaxTextureSize(2048);
        view = engine::GLView::create();
        engine::Director::getInstance()->setOpenGLView(view);
    }
    // Puts back the saved texture limit, because the configuration outlives the test and a limit
    // of 100 or 256 would upset later ones.
    void TearDown() override {
        engine::Configuration::getInstance()->setMaxTextureSize(savedMaxTextureSize);
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
    }

    // Chooses among a (320 x 480), b (640 x 960) and c (1152 x 1536) by height.
    std::string chooseByHeight(float screenHeight, const std::vector<Package>& list) {
        // The width is only there to complete the frame: the choice below is asked for by height,
        // so 0.6 has no influence on it.
        view->setFrameSize(screenHeight * 0.6f, screenHeight);
        wrArtPackageHandler* handler = wrArtPackageHandler::create();
        // A failed choice is turned into text here, because the chosen package is then null and a
        // std::string cannot be made from null.
        if (!handler->selectArtPackage({320, 480}, false, packagesOf(list), nullptr)) return "(none)";
        return handler->getChosenPackage();
    }

    // Declared first, so it opens before the members below and closes after they are gone.
    engine::AutoreleasePoolScope pool;
    engine::Retained<engine::GLView> view;
    int savedMaxTextureSize = 0;
    const std::vector<Package> abc{{"a", 320, 480}, {"b", 640, 960}, {"c", 1152, 1536}};
};

} // namespace

// The cases fit one rule: take the smallest package at least as large as the screen, and if there
// is none, the largest. At 1000, b is only 40 short and c is 536 over, yet c wins, because
// shrinking art is preferred to enlarging it. At 2000 nothing is large enough, so c is taken as
// the nearest below.
TEST_F(ArtPackageHandlerTest, AutomaticChoiceByHeight) {
    EXPECT_EQ(chooseByHeight(800, abc), "b");
    EXPECT_EQ(chooseByHeight(2000, abc), "c");
    EXPECT_EQ(chooseByHeight(960, abc), "b");
    EXPECT_EQ(chooseByHeight(400, abc), "a");
    EXPECT_EQ(chooseByHeight(1000, abc), "c");
    // The same packages in another order give the same answer, so order counts only between
    // equals.
    EXPECT_EQ(chooseByHeight(800, {{"c", 1152, 1536}, {"a", 320, 480}, {"b", 640, 960}}), "b");
    // Equal differences on the same side: the earlier one wins.
    EXPECT_EQ(chooseByHeight(800, {{"x", 100, 900}, {"y", 200, 900}}), "x");
    EXPECT_EQ(chooseByHeight(800, {{"y", 200, 700}, {"x", 100, 700}}), "y");
    // A later package of the same name replaces the earlier one.
    EXPECT_EQ(chooseByHeight(800, {{"a", 320, 480}, {"b", 640, 960}, {"b", 640, 200}}), "a");
}

TEST_F(ArtPackageHandlerTest, AutomaticChoiceByWidth) {
    // The two sides point to different packages: height 100 would give a, while width 700 lies
    // above b's 640 and gives c.
    view->setFrameSize(700, 100);
    wrArtPackageHandler* handler = wrArtPackageHandler::create();
    // An empty forced name means the same as a null one: choose automatically.
    ASSERT_TRUE(handler->selectArtPackage({}, true, packagesOf(abc), ""));
    EXPECT_STREQ(handler->getChosenPackage(), "c");
}

TEST_F(ArtPackageHandlerTest, PackagesLargerThanTheMaximumTextureAreSkipped) {
    engine::Configuration::getInstance()->setMaxTextureSize(1024);
    // b is 1136 high and c is over on both sides, so a is left although it is smaller than the
    // screen. A package is out as soon as one side exceeds the limit.
    EXPECT_EQ(chooseByHeight(800, {{"a", 320, 480}, {"b", 640, 1136}, {"c", 1152, 1536}}), "a");
    // A side equal to the limit still fits, so b comes back in, while c's width of 1152 keeps it
    // out.
    engine::Configuration::getInstance()->setMaxTextureSize(1136);
    EXPECT_EQ(chooseByHeight(800, {{"a", 320, 480}, {"b", 640, 1136}, {"c", 1152, 1536}}), "b");
    engine::Configuration::getInstance()->setMaxTextureSize(256);
    EXPECT_EQ(chooseByHeight(800, abc), "(none)");
}

TEST_F(ArtPackageHandlerTest, AForcedPackageWinsWhenItIsOffered) {
    engine::Configuration::getInstance()->setMaxTextureSize(512);
    view->setFrameSize(3000, 4000);
    wrArtPackageHandler* handler = wrArtPackageHandler::create();
    // c is 1536 high against a limit of 512, so a forced name passes over the texture check as
    // well as the screen size.
    ASSERT_TRUE(handler->selectArtPackage({}, false, packagesOf(abc), "c"));
    EXPECT_STREQ(handler->getChosenPackage(), "c");
    // Not offered: the automatic choice runs (a is the only one within the texture size).
    ASSERT_TRUE(handler->selectArtPackage({}, false, packagesOf(abc), "hd"));
    EXPECT_STREQ(handler->getChosenPackage(), "a");
}

TEST_F(ArtPackageHandlerTest, ConfigureSetsUpTheEngine) {
    engine::FileUtils::getInstance()->addSearchPath("first");
    view->setFrameSize(720, 960);
    wrArtPackageHandler* handler = wrArtPackageHandler::create();
    // Null until a root is set, unlike the empty string that setting a null root leaves behind.
    EXPECT_EQ(handler->getRootPath(), nullptr);
    EXPECT_EQ(handler->getArtPackagePath(), nullptr);
    handler->setRootPath("art");
    EXPECT_STREQ(handler->getRootPath(), "art");
    ASSERT_TRUE(handler->configure({320, 480}, false, packagesOf({{"sd", 320, 480}, {"hd", 640, 960}}), ""));
    EXPECT_STREQ(handler->getChosenPackage(), "hd");
    // Root and package name are joined with a slash, and this joined path is what ends up among
    // the search paths.
    EXPECT_STREQ(handler->getArtPackagePath(), "art/hd");
    EXPECT_EQ(handler->getCanvasSize(), engine::Size(320, 480));
    EXPECT_EQ(handler->getArtPackageResolution(), engine::Size(640, 960));
    // Resolutions can be looked up for packages that were offered but not chosen.
    EXPECT_EQ(handler->getArtPackageResolution(engine::String::create("sd")), engine::Size(320, 480));
    // Package height over canvas height: 960 / 480 = 2. The screen size plays no part in it.
    EXPECT_FLOAT_EQ(handler->getContentScaleFactor(), 2.0f);

    engine::Director* director = engine::Director::getInstance();
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    // The package path goes behind the paths already there, so "first" is still searched first.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), (std::vector<std::string>{"first", "art/hd"}));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(320, 480));
    // NoBorder takes the larger of 720 / 320 = 2.25 and 960 / 480 = 2, so the canvas fills the
    // screen and part of it is cut off.
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    // 720 x 960 covers the canvas at 2.25 pixels per point: the canvas is cut at top and bottom.
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 320);
    // About 426.67 of the 480 points remain visible; the missing 53.33 are split evenly, so the
    // visible area begins at about y = 26.67.
    EXPECT_NEAR(director->getVisibleSize().height, 960 / 2.25f, 1e-3);
    EXPECT_NEAR(director->getVisibleOrigin().y, (480 - 960 / 2.25f) / 2, 1e-3);
}

TEST_F(ArtPackageHandlerTest, ContentScaleByWidthAndWithoutRoot) {
    view->setFrameSize(1200, 900);
    wrArtPackageHandler* handler = wrArtPackageHandler::create();
    // By width, 480 is below the screen's 1200, so "large" is taken, and the scale is 1440 / 480 =
    // 3.
    ASSERT_TRUE(handler->configure({480, 320}, true, packagesOf({{"small", 480, 320}, {"large", 1440, 960}}), nullptr));
    // With no root set, the path is the bare package name without a leading slash.
    EXPECT_STREQ(handler->getArtPackagePath(), "large");
    EXPECT_FLOAT_EQ(handler->getContentScaleFactor(), 3.0f);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"large"});
    handler->setRootPath(nullptr);
    EXPECT_STREQ(handler->getRootPath(), "");
    // The path is put together when asked for, so it follows the new root without another
    // configure. An empty root still adds its slash.
    EXPECT_STREQ(handler->getArtPackagePath(), "/large");
}

TEST_F(ArtPackageHandlerTest, FailedConfigureLeavesTheEngineAlone) {
    view->setFrameSize(640, 960);
    wrArtPackageHandler* handler = wrArtPackageHandler::create();
    handler->setRootPath("art");
    ASSERT_TRUE(handler->configure({320, 480}, false, packagesOf(abc), ""));
    EXPECT_STREQ(handler->getChosenPackage(), "b");

    // Nothing offered: the previous packages and choice stay.
    EXPECT_FALSE(handler->configure({100, 100}, false, engine::Array::create(), ""));
    // A null list is treated like an empty one, and both are refused before anything is stored, so
    // the canvas stays 320 x 480 and not 100 x 100.
    EXPECT_FALSE(handler->configure({100, 100}, false, nullptr, ""));
    EXPECT_STREQ(handler->getChosenPackage(), "b");
    EXPECT_EQ(handler->getCanvasSize(), engine::Size(320, 480));

    // Nothing fits the texture size: the packages are replaced, nothing is chosen, the engine stays.
    engine::Director::getInstance()->setContentScaleFactor(1.5f);
    // Below even the smallest package, so none can be chosen. The 1.5 set just above is a scale no
    // package here would give, so a handler that wrote its own would be noticed.
    engine::Configuration::getInstance()->setMaxTextureSize(100);
    EXPECT_FALSE(handler->configure({100, 100}, false, packagesOf(abc), ""));
    EXPECT_EQ(handler->getChosenPackage(), nullptr);
    EXPECT_EQ(handler->getArtPackagePath(), nullptr);
    // The canvas is stored only on success, although by now the package list has been replaced and
    // the earlier choice is gone.
    EXPECT_EQ(handler->getCanvasSize(), engine::Size(320, 480));
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"art/b"});
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.5f);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(320, 480));
}

TEST_F(ArtPackageHandlerTest, PackageInfoKeepsNameAndResolution) {
    wrArtPackageInfo* info = wrArtPackageInfo::create("hd");
    EXPECT_STREQ(info->getKey(), "hd");
    // A new info has no size until one is set, so it has to be given its resolution before it is
    // offered to a handler.
    EXPECT_EQ(info->getResolution(), engine::Size(0, 0));
    info->setResolution({640, 960});
    EXPECT_EQ(info->getResolution(), engine::Size(640, 960));
}
