/*
 * Gives the media tests one shared GL view and points the director at it on every call.
 */
#include "MediaView.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace media_test {

engine::GLViewSDL* installView() {
    // The initialiser runs once, so a failed creation is not retried and later calls return null
    // too.
    static engine::GLViewSDL* view = [] {
        engine::GLViewSDL* v = engine::GLViewSDL::create("media tests", 480, 320);
        if (v != nullptr) v->retain();
        return v;
    }();
    if (view != nullptr) {
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Director::getInstance()->setRenderBackend(engine::Renderer::getInstance());
    }
    return view;
}

} // namespace media_test
