#pragma once

// The game's screens built from the application package (the build's "package" folder), as at a
// launch on a device: each device gets a new offscreen surface of its size and the game manager
// sets the package up for it. A test is skipped when the package has not been built. Its
// writable directory is a folder of its own below $LB_WRITABLE_DIR, so that the stores of the
// package tests of one process stay apart.

#include "app/KrGameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "kit/resources/wrLocalizationManager.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace packagetest {

inline const std::string kPackage = std::string(LB_BUILD_DIR) + "/package";

struct Device {
    const char* name;
    int width, height;
};

// The devices and languages every screen is looked at on.
inline constexpr Device kDevices[] = {{"phone", 720, 1280}, {"tablet", 1536, 2048}, {"small", 480, 800}};
inline constexpr const char* kLanguages[] = {"en", "de", "ru"};

// Every node of the tree below `node` that is a T.
template <typename T>
void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(node)) out.push_back(typed);
    if (node->getChildren() == nullptr) return;
    for (engine::Object* child : *node->getChildren()) collect(static_cast<engine::Node*>(child), out);
}

class PackageScreenTest : public GLTestFixture {
protected:
    // `name` names the writable directory and the surface.
    explicit PackageScreenTest(std::string name) : m_name(std::move(name)) {
        kWidth = 720;
        kHeight = 1280;
    }
    void SetUp() override {
        if (!std::filesystem::exists(kPackage + "/config.json")) GTEST_SKIP() << "no built package at " << kPackage;
        ASSERT_NE(lbtest::jvm(), nullptr);
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::string writable = std::string(std::getenv("LB_WRITABLE_DIR")) + "/" + m_name + "/";
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::FileUtils::getInstance()->setResourceRoot(kPackage);
    }
    void TearDown() override {
        engine::SimpleAudioEngine::end();
        GLTestFixture::TearDown();
    }
    // A new surface of the device's size and the package set up for it, as at a launch.
    void startOn(const Device& device) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        kWidth = device.width;
        kHeight = device.height;
        m_view = engine::GLViewSDL::create(m_name, kWidth, kHeight);
        ASSERT_TRUE(m_view);
        director->setOpenGLView(m_view);
        director->setRenderBackend(engine::Renderer::getInstance());
        lbtest::host::useDesktop(); // lists the template directory
        ASSERT_TRUE(kerrow::KrGameManager::getInstance()->init());
        lbtest::host::reset();
    }
    // The language becomes the current one (it may be already).
    static void useLanguage(const char* language) {
        wrenlib::wrLocalizationManager* localization = wrenlib::wrLocalizationManager::getInstance();
        ASSERT_TRUE(localization->setCurrentLanguage(language) || std::string(localization->getCurrentLanguage()) == language);
    }
    // Window pixels (origin bottom left) of a point of the canvas.
    engine::Point toPixels(const engine::Point& p) const {
        const engine::Rect& port = m_view->getViewPortRect();
        return engine::Point(port.origin.x + p.x * m_view->getScaleX(), port.origin.y + p.y * m_view->getScaleY());
    }

    std::string m_name;
    engine::AutoreleasePoolScope m_pool;
};

} // namespace packagetest
