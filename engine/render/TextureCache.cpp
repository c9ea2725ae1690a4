/*
 * Makes textures from image files and in-memory images and keeps a reference to each in a list
 * searched by key. A synchronous load looks up, decodes and stores in one call. A background load
 * puts a request in m_waiting and a path in m_toDecode; the worker decodes in order into
 * m_decoded, and a scheduled check on the GL thread pairs each result with the oldest request,
 * stores the texture and calls back. The pairing is by position alone, so every request must yield
 * exactly one result, even when there is nothing to decode.
 */
#include "engine/render/TextureCache.h"

#include "engine/data/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// The length of the one cache's list of missing images.
std::size_t missingImageTotal = 0;
} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache(); // lives to the end of the process
    return instance;
}

TextureCache::~TextureCache() {
    {
        // m_quit is set under the mutex so that the worker cannot miss it between testing its wait
        // condition and going to sleep, which would leave join() waiting forever. Paths still
        // queued are not decoded.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

Texture2D* TextureCache::storeTexture(Texture2D* texture, const std::string& key) {
    m_textures.emplace_back(key, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (Texture2D* cached = textureForKey(fullPath)) return cached;
    Image::Pixels pixels;
    if (!Image::decodeFile(fullPath, pixels)) {
        // A failure is not remembered for later lookups: asking again tries the file again and
        // adds another entry.
        m_missingImages.push_back(path);
        missingImageTotal = m_missingImages.size();
        return nullptr;
    }
    return storeFileTexture(pixels, fullPath);
}

std::size_t TextureCache::getMissingImageCount() { return missingImageTotal; }

std::vector<std::string> TextureCache::getMissingImagesSince(std::size_t mark) const {
    if (mark >= m_missingImages.size()) return {};
    return std::vector<std::string>(m_missingImages.begin() + static_cast<std::ptrdiff_t>(mark), m_missingImages.end());
}

std::vector<std::string> TextureCache::takeMissingImages() {
    std::vector<std::string> missing = getMissingImagesSince(m_missingTaken);
    // The mark moves but the list stays whole, so counts and marks held by other callers remain
    // valid. With 5 entries of which 3 were taken before, this call returns the last 2 and sets
    // the mark to 5.
    m_missingTaken = m_missingImages.size();
    return missing;
}

Texture2D* TextureCache::storeFileTexture(const Image::Pixels& pixels, const std::string& fullPath) {
    Retained<Texture2D> texture(new Texture2D());
    texture->release(); // the holder keeps the only reference
    const bool made = m_packing ? texture->initWithDataPacked(pixels.rgba.data(), pixels.width, pixels.height)
                                : texture->initWithDataUnkept(pixels.rgba.data(), pixels.width, pixels.height);
    if (!made) return nullptr;
    texture->dropKeptPixels(); // the file restores it
    texture->setSourcePath(fullPath);
    // The cache adds its reference to the holder's; once the holder goes the count is 1, which
    // removeUnusedTextures reads as unused.
    return storeTexture(texture, fullPath);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (image == nullptr || key.empty()) return nullptr;
    if (Texture2D* cached = textureForKey(key)) return cached;
    Retained<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithData(image->getData(), image->getWidth(), image->getHeight(), Size(),
                               image->hasPremultipliedAlpha())) {
        return nullptr;
    }
    return storeTexture(texture, key);
}

void TextureCache::addImageAsync(const std::string& path, Object* target, SEL_CallFuncO selector) {
    const std::string fullPath = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    const bool cached = !fullPath.empty() && textureForKey(fullPath) != nullptr;
    m_waiting.push_back(Request{fullPath, target, selector, cached});
    ++m_pendingCallbacks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An empty path is "nothing to decode": cached files, and empty names (which fail).
        m_toDecode.push_back(cached ? std::string() : fullPath);
        if (!m_worker.joinable()) m_worker = std::thread(&TextureCache::workerLoop, this);
    }
    m_wake.notify_one();
    Director::getInstance()->getScheduler()->scheduleSelector(
        schedule_selector(TextureCache::addImageAsyncCallBack), this, 0, false);
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_toDecode.empty(); });
        if (m_quit) return;
        const std::string fullPath = std::move(m_toDecode.front());
        m_toDecode.pop_front();
        // Marks a file that has left m_toDecode but is not yet in m_decoded. Without it
        // waitForWorker would return while a decode is still running, since the mutex is released
        // for the decoding.
        m_decoding = true;
        lock.unlock();
        Result result;
        if (!fullPath.empty()) result.ok = Image::decodeFile(fullPath, result.pixels);
        lock.lock();
        m_decoded.push_back(std::move(result));
        m_decoding = false;
        if (m_toDecode.empty()) m_idle.notify_all();
    }
}

void TextureCache::waitForWorker() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_toDecode.empty() && !m_decoding; });
}

void TextureCache::addImageAsyncCallBack(float) {
    // Headless runs must not depend on how fast the worker is: there every load requested
    // before this step arrives in it.
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr && view->isHeadless()) waitForWorker();
    std::deque<Result> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole batch at once keeps the lock short and leaves it free during the
        // call-backs, which may call addImageAsync and lock it again.
        done.swap(m_decoded);
    }
    while (!done.empty() && !m_waiting.empty()) {
        Result result = std::move(done.front());
        done.pop_front();
        Request request = std::move(m_waiting.front());
        // The request leaves the queue and the count before its call-back runs, so a load started
        // there goes behind the others and is counted correctly.
        m_waiting.pop_front();
        --m_pendingCallbacks;
        // Looked up again because the cache may have changed since the request. If one file was
        // requested twice before either result arrived, both were decoded: the first result stores
        // the texture, the second finds it here and its pixels are dropped.
        Texture2D* texture = request.fullPath.empty() ? nullptr : textureForKey(request.fullPath);
        if (texture == nullptr && result.ok) {
            texture = storeFileTexture(result.pixels, request.fullPath);
        } else if (texture == nullptr && request.wasCached) {
            // It was removed from the cache after the request: the file is still there.
            texture = addImage(request.fullPath);
        } else if (texture == nullptr && !request.fullPath.empty()) {
            m_missingImages.push_back(request.fullPath);
            missingImageTotal = m_missingImages.size();
        }
        if (request.target && request.selector) (request.target.get()->*request.selector)(texture);
    }
    // Tested after the call-backs: one that requested another load has raised the count, and the
    // check stays scheduled for it.
    if (m_pendingCallbacks == 0) {
        Director::getInstance()->getScheduler()->unscheduleSelector(
            schedule_selector(TextureCache::addImageAsyncCallBack), this);
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    for (const auto& [k, texture] : m_textures) {
        if (k == key) return texture;
    }
    return nullptr;
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [k, t] : m_textures) {
        if (t.get() == texture) return k;
    }
    return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    // Drops the cache's reference alone: a texture held elsewhere lives on, but the next load of
    // its file makes a new one.
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::erase_if(m_textures, [&key](const auto& entry) { return entry.first == key; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::reloadAllTextures() {
    for (Texture2D* texture : Texture2D::allTextures()) texture->reload();
}

} // namespace engine
