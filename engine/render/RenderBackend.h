#pragma once

namespace engine {

// What the director needs from a renderer: a frame is begun before the running scene is visited
// and ended after it. Installed with Director::setRenderBackend (borrowed).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Puts the device state back to the renderer's defaults (blending, clear colour...), as after
    // the GL context was recreated. Director::setGLDefaultValues() calls it.
    virtual void restoreDefaultState() {}
};

} // namespace engine
