#pragma once

// A running scene on an offscreen GL view of 480 x 320 points, the UI builder configured with the
// widget fixtures (tests/fixtures/widgets), their localisation (en, de) and fonts, and helpers
// to build descriptions written as JSON, step frames and touch in GL points.

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLViewSDL.h"
#include "engine/Renderer.h"
#include "engine/Retained.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/ui/wrUIBuilder.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace widgettest {

inline std::string fixture(const std::string& relative) {
    return std::string(LB_TEST_FIXTURES) + "/widgets/" + relative;
}

class WidgetTest : public testing::Test {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        lbtest::host::useDesktop();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        view = engine::GLViewSDL::create("widgets", kWidth, kHeight);
        ASSERT_TRUE(view);
        director->setOpenGLView(view);
        director->setRenderBackend(engine::Renderer::getInstance());
        engine::Renderer::getInstance()->setClearColor(engine::Color4F(0.1f, 0.1f, 0.15f, 1));
        m_searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(fixture(""), true);
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init(fixture("ui_config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(fixture("loc/config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrFontManager::getInstance()->loadConfig(fixture("fonts.json").c_str()));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        step();
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        scene.reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("en");
        wrenlib::wrUIBuilder::sharedUIBuilder()->purge();
    }

    // The description as JSON text (a "__type" object), built by the real builder.
    engine::Node* build(const std::string& json, engine::Object* owner = nullptr, engine::Size size = {}) {
        auto* description = engine::objectCast<engine::Dictionary>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(json)));
        EXPECT_NE(description, nullptr) << json;
        if (description == nullptr) return nullptr;
        return wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(description, owner, size);
    }
    template <typename T>
    T* buildAs(const std::string& json, engine::Object* owner = nullptr, engine::Size size = {}) {
        engine::Node* node = build(json, owner, size);
        T* typed = dynamic_cast<T*>(node);
        EXPECT_NE(typed, nullptr) << json;
        return typed;
    }
    // Builds and adds to the running scene.
    template <typename T>
    T* place(const std::string& json, engine::Object* owner = nullptr) {
        T* node = buildAs<T>(json, owner, engine::Size(kWidth, kHeight));
        if (node != nullptr) scene->addChild(node);
        return node;
    }

    void step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
    }

    // Touches at GL points (origin bottom left); the view is 1:1 with points.
    void touchBegin(int id, float x, float y) { touch(0, id, x, y); }
    void touchMove(int id, float x, float y) { touch(1, id, x, y); }
    void touchEnd(int id, float x, float y) { touch(2, id, x, y); }
    void touchCancel(int id, float x, float y) { touch(3, id, x, y); }
    void tap(float x, float y, int id = 1) {
        touchBegin(id, x, y);
        touchEnd(id, x, y);
    }

    engine::AutoreleasePoolScope pool;
    engine::Retained<engine::GLViewSDL> view;
    engine::Retained<engine::Scene> scene;

private:
    void touch(int phase, int id, float x, float y) {
        const float vy = static_cast<float>(kHeight) - y;
        switch (phase) {
            case 0: view->handleTouchesBegin(1, &id, &x, &vy); break;
            case 1: view->handleTouchesMove(1, &id, &x, &vy); break;
            case 2: view->handleTouchesEnd(1, &id, &x, &vy); break;
            default: view->handleTouchesCancel(1, &id, &x, &vy); break;
        }
    }
    std::vector<std::string> m_searchPaths;
};

} // namespace widgettest
