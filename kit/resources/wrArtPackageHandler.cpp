/*
 * Chooses one art package for the screen and sets up the engine for it. configure runs the
 * selection first, then stores the canvas and derives the search path and scale factor from both.
 * The offered packages are kept in a dictionary by name, and the choice is kept as a name that
 * later queries look up there.
 */
#include "kit/resources/wrArtPackageHandler.h"

#include "engine/data/FileUtils.h"
#include "engine/platform/SceneDump.h"
#include "engine/render/Configuration.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "kit/resources/wrArtPackageInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace wrenlib {

namespace {

// One entry of the automatic choice's ordered candidate list.
struct ArtPackageCandidate {
    std::string name;
    engine::Size resolution;
    float difference = 0; // |resolution - screen| in the compared dimension
    bool fits = false;    // resolution >= screen in that dimension
};

} // namespace

wrArtPackageHandler* wrArtPackageHandler::create() {
    auto* handler = new wrArtPackageHandler();
    handler->autorelease();
    return handler;
}

void wrArtPackageHandler::setRootPath(const char* path) { m_rootPath = engine::String::create(path ? path : ""); }

bool wrArtPackageHandler::configure(const engine::Size& canvas, bool matchByWidth, engine::Array* packages,
                                    const char* forcedName) {
    // Selection comes first because the path and the scale factor below are both worked out from
    // the chosen package, and a failure here must return before the engine is touched.
    if (!selectArtPackage(canvas, matchByWidth, packages, forcedName)) return false;
    m_canvasSize = canvas;
    m_matchByWidth = matchByWidth;
    engine::Director* director = engine::Director::getInstance();
    // The automatic choice has already failed without a view, so a null view gets this far only
    // with a forced name.
    if (engine::GLView* view = director->getOpenGLView()) {
        view->setDesignResolutionSize(canvas.width, canvas.height, engine::ResolutionPolicy::NoBorder);
    }
    engine::FileUtils::getInstance()->addSearchPath(getArtPackagePath());
    // Reads the canvas size and the matching side stored above, so it has to follow those
    // assignments.
    director->setContentScaleFactor(getContentScaleFactor());
    engine::SceneDump::setArtPackage(getChosenPackage());
    return true;
}

bool wrArtPackageHandler::selectArtPackage(const engine::Size& size, bool matchByWidth, engine::Array* packages,
                                           const char* forcedName) {
    // A null or empty array leaves the previous packages and choice in place; past this point they
    // are replaced even if nothing gets chosen.
    if (packages == nullptr || packages->empty()) return false;
    m_packages.reset();
    m_chosen.reset();
    engine::Dictionary* offered = engine::Dictionary::create();
    for (engine::Object* entry : *packages) {
        if (auto* info = engine::objectCast<wrArtPackageInfo>(entry)) offered->setObject(info, info->getKey());
    }
    m_packages = offered;
    // An unknown forced name is not an error; it falls through to the automatic choice.
    if (forcedName != nullptr && forcedName[0] != '\0' && offered->objectForKey(forcedName) != nullptr) {
        m_chosen = engine::String::create(forcedName);
        return true;
    }
    return selectArtPackage(matchByWidth);
}

bool wrArtPackageHandler::selectArtPackage(bool matchByWidth) {
    m_chosen.reset();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr || !m_packages) return false;
    const engine::Size screen = view->getFrameSize();

    std::vector<ArtPackageCandidate> candidates;
    for (const auto& entry : *m_packages) {
        // The plain cast holds because selectArtPackage stores only wrArtPackageInfo objects in
        // this dictionary.
        const auto* info = static_cast<wrArtPackageInfo*>(entry.value);
        ArtPackageCandidate candidate;
        candidate.name = entry.stringKey;
        candidate.resolution = info->getResolution();
        const float d = matchByWidth ? candidate.resolution.width - screen.width
                                     : candidate.resolution.height - screen.height;
        candidate.fits = d >= 0;
        candidate.difference = std::fabs(d);
        // Keeps the list sorted while it is built: packages that cover the screen come before
        // those that do not, and within each group the smaller difference comes first. For a
        // screen 1080 wide, widths 720, 1536 and 2048 differ by -360, 456 and 968, which gives the
        // order 1536, 2048, 720.
        auto before = std::find_if(candidates.begin(), candidates.end(), [&](const ArtPackageCandidate& e) {
            return (candidate.fits == e.fits && candidate.difference < e.difference) || (candidate.fits && !e.fits);
        });
        candidates.insert(before, candidate);
    }

    const float maxTextureSize = static_cast<float>(engine::Configuration::getInstance()->getMaxTextureSize());
    for (const ArtPackageCandidate& candidate : candidates) {
        // Tests the larger side whichever side was matched, since a texture has to fit the limit
        // in both directions. The first candidate that passes is the best one left.
        if (std::max(candidate.resolution.width, candidate.resolution.height) <= maxTextureSize) {
            m_chosen = engine::String::create(candidate.name);
            return true;
        }
    }
    return false;
}

const char* wrArtPackageHandler::getArtPackagePath() const {
    if (!m_chosen) return nullptr;
    const std::string path =
        m_rootPath ? m_rootPath->getString() + "/" + m_chosen->getString() : m_chosen->getString();
    // The text is kept in a member so that the returned pointer stays valid after the call; it is
    // replaced only when the path changes.
    if (!m_packagePath || m_packagePath->getString() != path) m_packagePath = engine::String::create(path);
    return m_packagePath->getCString();
}

engine::Size wrArtPackageHandler::getArtPackageResolution(engine::String* name) const {
    if (!m_packages || name == nullptr) return {0, 0};
    const auto* info = engine::objectCast<wrArtPackageInfo>(m_packages->objectForKey(name->getString()));
    return info != nullptr ? info->getResolution() : engine::Size(0, 0);
}

float wrArtPackageHandler::getContentScaleFactor() const {
    const engine::Size resolution = getArtPackageResolution();
    const float canvas = m_matchByWidth ? m_canvasSize.width : m_canvasSize.height;
    // Guards the division before a canvas has been configured. A package 2048 wide on a canvas
    // 1024 wide gives 2.
    if (canvas == 0) return 1.0f;
    return (m_matchByWidth ? resolution.width : resolution.height) / canvas;
}

} // namespace wrenlib
