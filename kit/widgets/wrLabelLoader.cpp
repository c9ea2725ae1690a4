/*
 * Turns a dictionary into a label by filling a description and creating the node from it. The base
 * loader reads the common keys first, then the label's own keys are added. Most keys fall back to
 * what the description already holds, but the alignments are set anew each time.
 */
#include "kit/widgets/wrLabelLoader.h"

#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrLabelDef.h"

#include <cmath>
#include <cstring>

namespace wrenlib {

namespace {

// A colour component: the number as an unsigned integer, fraction dropped, kept in one byte.
std::uint8_t colorByte(float value) {
    // Negative numbers and NaN become 0. The limits come before the cast because converting a
    // float outside the byte's range is undefined; 127.9 gives 127.
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<std::uint8_t>(std::trunc(value));
}

} // namespace

wrLabelLoader* wrLabelLoader::create() {
    auto* loader = new wrLabelLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrLabelLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrLabelDef* def = wrLabelDef::create();
    parseData(data, def, size);
    // Null when the label cannot be created, so the caller must be ready for no node.
    return wrLabel::create(def);
}

void wrLabelLoader::parseData(engine::Dictionary* data, wrLabelDef* def, const engine::Size& size) {
    wrNodeLoader::parseData(data, def, size);
    // Without the key the description keeps its text, which is null in a new one.
    if (const char* text = getString(data, "text")) def->setText(text);
    if (const char* fontName = getString(data, "font_name")) def->setFontName(fontName);
    def->setBitmap(getBool(data, "bitmap", def->getBitmap()));
    def->setFontSize(getFloat(data, "font_size", def->getFontSize()));
    // Read once before the change, so a missing component keeps its old value while the others are
    // replaced.
    const engine::Color3B color = def->getFontColor();
    def->setFontColor({colorByte(getFloat(data, "font_color_red", color.r)),
                       colorByte(getFloat(data, "font_color_green", color.g)),
                       colorByte(getFloat(data, "font_color_blue", color.b))});
    // An absent key gives the centre here, even if the description held another alignment.
    def->setHorizontalAlignment(getHorizontalAlignment(getString(data, "alignment_x")));
    def->setVerticalAlignment(getVerticalAlignment(getString(data, "alignment_y")));
    def->setLocalized(getBool(data, "localized", def->getLocalized()));
}

engine::TextAlignment wrLabelLoader::getHorizontalAlignment(const char* text) {
    // The null test must come first, since strcmp needs a real string. The comparison is
    // case-sensitive, so "Left" gives the centre.
    if (text != nullptr && std::strcmp(text, "left") == 0) return engine::TextAlignment::Left;
    if (text != nullptr && std::strcmp(text, "right") == 0) return engine::TextAlignment::Right;
    return engine::TextAlignment::Center;
}

engine::VerticalTextAlignment wrLabelLoader::getVerticalAlignment(const char* text) {
    if (text != nullptr && std::strcmp(text, "top") == 0) return engine::VerticalTextAlignment::Top;
    if (text != nullptr && std::strcmp(text, "bottom") == 0) return engine::VerticalTextAlignment::Bottom;
    return engine::VerticalTextAlignment::Center;
}

} // namespace wrenlib
