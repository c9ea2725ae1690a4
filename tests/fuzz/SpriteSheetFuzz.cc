// libFuzzer target for property-list sprite sheets (built and run by tools/fuzz-archive.sh): the
// input is read as a property list (XML or binary) and, when it is a dictionary, registered as a
// sheet on a small texture through the sprite frame cache; every frame it registers is then
// made into a sprite. Any input must be refused or registered without crashing, leaking or
// undefined behaviour, and every frame it registers must be on the sheet's texture.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

engine::GLViewSDL* g_view = nullptr;
engine::Texture2D* g_texture = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    g_view = engine::GLViewSDL::create("fuzz", 64, 64, true);
    if (g_view == nullptr) std::abort();
    g_view->retain();
    engine::Director::getInstance()->setOpenGLView(g_view);
    const std::vector<std::uint8_t> pixels(32 * 16 * 4, 0x7F);
    g_texture = new engine::Texture2D();
    if (!g_texture->initWithData(pixels.data(), 32, 16)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    {
        engine::AutoreleasePoolScope pool;
        auto* sheet = engine::objectCast<engine::Dictionary>(
            engine::PropertyList::objectFromData(std::string(reinterpret_cast<const char*>(data), size)));
        if (sheet != nullptr && cache->addSpriteFramesWithDictionary(sheet, g_texture)) {
            if (const auto* frames = engine::objectCast<engine::Dictionary>(sheet->objectForKey("frames"))) {
                for (const auto& entry : *frames) {
                    engine::SpriteFrame* frame = cache->spriteFrameByName(entry.stringKey);
                    if (frame == nullptr) continue;
                    if (frame->getTexture() != g_texture) __builtin_trap();
                    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
                    if (sprite != nullptr) sprite->setPosition(engine::Point(1, 1));
                }
            }
        }
    }
    cache->removeSpriteFrames();
    return 0;
}
