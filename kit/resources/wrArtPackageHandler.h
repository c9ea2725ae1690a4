#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"
#include "engine/base/String.h"

namespace wrenlib {

// Picks the art package that suits the screen, points the file look-up at its directory, makes
// the design canvas fill the screen without borders and sets the content scale factor so the
// package's images appear at canvas size.
class wrArtPackageHandler : public engine::Object {
public:
    static wrArtPackageHandler* create();

    // The directory holding the package directories; null stores the empty text.
    void setRootPath(const char* path);
    // Null before any setRootPath.
    const char* getRootPath() const { return m_rootPath ? m_rootPath->getCString() : nullptr; }

    // Selects a package (an array of wrArtPackageInfo) and sets up the GL view's design
    // resolution, the search path and the content scale factor. False when nothing is chosen;
    // the engine is then left as it was.
    bool configure(const engine::Size& canvas, bool matchByWidth, engine::Array* packages, const char* forcedName);
    // Replaces the offered packages and chooses one: the forced name when it is offered, else
    // the automatic choice. The size is not used.
    bool selectArtPackage(const engine::Size& size, bool matchByWidth, engine::Array* packages,
                          const char* forcedName);
    // The automatic choice among the offered packages by the GL view's frame size: the nearest
    // package at least as large as the screen, else the largest smaller one, skipping packages
    // whose larger side exceeds the maximum texture size.
    bool selectArtPackage(bool matchByWidth);

    // root + "/" + chosen name (the chosen name alone without a root); null when nothing is chosen.
    const char* getArtPackagePath() const;
    engine::Size getCanvasSize() const { return m_canvasSize; }
    // The named (or chosen) package's resolution; (0, 0) when there is no such package.
    engine::Size getArtPackageResolution(engine::String* name) const;
    engine::Size getArtPackageResolution() const { return getArtPackageResolution(m_chosen); }
    // The chosen package's resolution over the canvas size, by width or by height.
    float getContentScaleFactor() const;

    // The chosen package's name; null when nothing is chosen.
    const char* getChosenPackage() const { return m_chosen ? m_chosen->getCString() : nullptr; }

private:
    engine::Retained<engine::String> m_rootPath;
    engine::Size m_canvasSize{0, 0};
    bool m_matchByWidth = true;
    engine::Retained<engine::Dictionary> m_packages;
    engine::Retained<engine::String> m_chosen;
    mutable engine::Retained<engine::String> m_packagePath;
};

} // namespace wrenlib
