#pragma once

#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "engine/render/BlendFunc.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

// The description of a kit sprite: the image (a file or a sprite-frame name), mirroring and the
// blending of the image (premultiplied alpha unless code sets another).
class wrSpriteDef : public wrNodeDef {
public:
    static wrSpriteDef* create();

    virtual engine::String* getFilename() const { return m_filename.get(); }
    // Retained; setting the string already held does nothing.
    virtual void setFilename(engine::String* filename) { m_filename = filename; }
    virtual bool getFlipX() const { return m_flipX; }
    virtual void setFlipX(bool flip) { m_flipX = flip; }
    virtual bool getFlipY() const { return m_flipY; }
    virtual void setFlipY(bool flip) { m_flipY = flip; }
    virtual engine::BlendFunc getBlendFunc() const { return m_blendFunc; }
    virtual void setBlendFunc(const engine::BlendFunc& blendFunc) { m_blendFunc = blendFunc; }

    // Convenience for code that makes sprites from a file name.
    void setFilename(const char* filename);

private:
    engine::Retained<engine::String> m_filename;
    bool m_flipX = false;
    bool m_flipY = false;
    engine::BlendFunc m_blendFunc = engine::BlendFunc::alphaPremultiplied();
};

} // namespace wrenlib
