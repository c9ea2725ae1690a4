#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/Selectors.h"
#include "engine/media/Image.h"
#include "engine/render/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Keeps the textures of image files, keyed by their full path (FileUtils::fullPathForFilename).
// Background loads decode on a worker thread; their textures are made and their call-backs run
// on the GL thread, from a per-frame check on the director's scheduler (so a main-loop step must
// run for them to arrive). With a headless GL view every load requested before a step arrives
// in that step, so that headless runs do not depend on the worker's speed. GL thread only,
// except the internal worker.
//
// Images of files no larger than AtlasPages::kMaxPackedSide on both sides are packed into the
// shared atlas pages (their textures are regions of a page, see Texture2D), so that sprites of
// different files batch; larger ones get a texture of their own.
class TextureCache : public Object {
public:
    static TextureCache* getInstance();

    // Loads (or finds) the texture of the file; null when it cannot be read. Borrowed: the
    // cache keeps it until it is removed.
    Texture2D* addImage(const std::string& path);
    // Makes a texture of the image under the key (kept like a file's); null on failure.
    Texture2D* addImage(Image* image, const std::string& key);
    // Loads the file in the background; (target->*selector)(texture) runs on the GL thread in a
    // later main-loop step, with null when the file cannot be read. The target is retained until
    // then. An already cached file is also reported in a later step.
    void addImageAsync(const std::string& path, Object* target, SEL_CallFuncO selector);

    Texture2D* textureForKey(const std::string& key) const;
    // The key under which the texture is kept; empty when it is not in the cache.
    std::string getKeyForTexture(const Texture2D* texture) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }
    // Background loads whose call-back has not run yet.
    std::size_t getPendingAsyncCount() const { return m_pendingCallbacks; }

    // Whether files loaded from now on are packed into atlas pages (on by default).
    void setPackingEnabled(bool enabled) { m_packing = enabled; }
    bool isPackingEnabled() const { return m_packing; }

    // The files asked for by name (addImage, addImageAsync: its full path) that could not be read, in order.
    // The count of those so far; the ones after the first `mark` of them; those since the previous
    // take (the first take: all).
    // (The count is static so that asking it never makes the cache.)
    static std::size_t getMissingImageCount();
    std::vector<std::string> getMissingImagesSince(std::size_t mark) const;
    std::vector<std::string> takeMissingImages();

    // After the GL context was re-created: uploads every live texture again (atlas pages too).
    void reloadAllTextures();

    // Per-frame check of finished background loads (scheduled while loads are pending).
    void addImageAsyncCallBack(float dt);

    // Blocks until the worker has decoded every queued file (tests).
    void waitForWorker();

private:
    TextureCache() = default;
    ~TextureCache() override;

    struct Request {
        std::string fullPath;
        Retained<Object> target;
        SEL_CallFuncO selector = nullptr;
        bool wasCached = false; // nothing decoded for it: the cache had the texture already
    };
    struct Result {
        bool ok = false;
        Image::Pixels pixels;
    };
    void workerLoop();
    Texture2D* storeTexture(Texture2D* texture, const std::string& key);
    // A texture of a decoded file, kept under its full path; null on failure.
    Texture2D* storeFileTexture(const Image::Pixels& pixels, const std::string& fullPath);

    std::vector<std::pair<std::string, Retained<Texture2D>>> m_textures;
    bool m_packing = true;
    std::vector<std::string> m_missingImages;
    std::size_t m_missingTaken = 0;

    // Requests waiting for their result, in order (GL thread only).
    std::deque<Request> m_waiting;
    std::size_t m_pendingCallbacks = 0;

    // Shared with the worker.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::string> m_toDecode;      // full paths; empty: already cached, nothing to decode
    std::deque<Result> m_decoded;            // in request order
    bool m_decoding = false;
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace engine
