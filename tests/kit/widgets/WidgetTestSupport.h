#pragma once

// A running scene on an offscreen GL view of 480 x 320 points, the UI builder configured with the
// widget fixtures (tests/fixtures/widgets), their localisation (en, de) and fonts, and helpers
// to build descriptions written as JSON, step frames and touch in GL points.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Node.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUINodeBinding.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace widgettest {

// The owner of a built screen: keeps every node offered to it, by name.
class ScreenOwner : public engine::Object, public wrenlib::wrUINodeBinding {
public:
    bool onBindRequest(const char* name, engine::Node* node) override {
        nodes[name] = node;
        return true;
    }
    std::map<std::string, engine::Retained<engine::Node>> nodes;
};

inline std::string fixture(const std::string& relative) {
    return std::string(LB_TEST_FIXTURES) + "/widgets/" + relative;
}

class WidgetTest : public GLTestFixture {
protected:
    WidgetTest() {
        kWidth = 480;
        kHeight = 320;
        m_clearColor = engine::Color4F(0.1f, 0.1f, 0.15f, 1);
    }

    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        lbtest::host::useDesktop();
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::FileUtils::getInstance()->addSearchPath(fixture(""), true);
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init(fixture("ui_config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(fixture("loc/config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrFontManager::getInstance()->loadConfig(fixture("fonts.json").c_str()));
        step();
    }

    void TearDown() override {
        GLTestFixture::TearDown();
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
        if (node != nullptr) m_scene->addChild(node);
        return node;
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

private:
    void touch(int phase, int id, float x, float y) {
        const float vy = static_cast<float>(kHeight) - y;
        switch (phase) {
            case 0: m_view->handleTouchesBegin(1, &id, &x, &vy); break;
            case 1: m_view->handleTouchesMove(1, &id, &x, &vy); break;
            case 2: m_view->handleTouchesEnd(1, &id, &x, &vy); break;
            default: m_view->handleTouchesCancel(1, &id, &x, &vy); break;
        }
    }
};

} // namespace widgettest
