#pragma once

#include "engine/base/Retained.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class Texture2D;

// Sprite frames by name, mostly from sprite sheets: property lists (formats 0 to 3) whose
// "frames" dictionary describes rectangles of one texture in pixels, e.g. "frame" =
// "{{x,y},{w,h}}", "offset" = "{x,y}", "rotated", "sourceSize" = "{w,h}". GL thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Registers every frame of the sheet. The texture is named by the sheet's metadata
    // ("textureFileName", beside the sheet) or, without one, is the sheet's name with the
    // extension "png". False when the sheet or its texture cannot be read. A sheet already
    // added is not read again (true).
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Registers the frames of an already read sheet dictionary on the texture.
    bool addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture);

    // Replaces a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Borrowed; null when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The name of a registered frame; empty when it is not registered.
    std::string nameOfSpriteFrame(const SpriteFrame* frame) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    void forgetEmptySheets();

    std::map<std::string, Retained<SpriteFrame>> m_frames;
    // Full paths of the sheets read, with the names of their frames.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

} // namespace engine
