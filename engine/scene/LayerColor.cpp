/*
 * Builds a filled layer and hands its rectangle to the renderer each time it is drawn. The
 * factories end in initWithColor, which splits the colour into RGB and opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    // Fully transparent black, so a plain layer shows nothing until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would come back here through LayerColor::init()
    // without end.
    if (!LayerRGBA::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Comes after the base init, which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getDisplayedColor4B() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

void LayerColor::draw() {
    const Size& s = getContentSize();
    // Local coordinates; the draw transform comes from the current visit.
    Renderer::getInstance()->drawSolidRect(Point(0, 0), Point(s.width, s.height), Color4F(getDisplayedColor4B()),
                                           getDrawTransform());
}

} // namespace engine
