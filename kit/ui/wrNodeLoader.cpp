/*
 * Turns decoded JSON dictionaries into node descriptions and nodes. buildNode makes a fresh
 * description, lets parseData overwrite the fields that the data name, and hands the result to the
 * node. parseData rests on typed getters, which answer with a fallback for an absent value or one
 * of another kind, and on static helpers for offsets, colors and integers. No state is kept
 * between calls.
 */
#include "kit/ui/wrNodeLoader.h"

#include "engine/base/Boxed.h"
#include "engine/base/String.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrNode.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wrenlib {

wrNodeLoader* wrNodeLoader::create() {
    auto* loader = new wrNodeLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrNodeLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                      const engine::Size& size) {
    wrNodeDef* def = wrNodeDef::create();
    parseData(data, def, size);
    return wrNode::create(def);
}

void wrNodeLoader::parseData(engine::Dictionary* data, wrNodeDef* def, const engine::Size& size) {
    if (def == nullptr) return;

    // Each current value is read back and passed as the fallback, so the defaults of a derived
    // description survive, also when only one key of a pair is given.
    const engine::Size contentSize = def->getContentSize();
    def->setContentSize({getFloat(data, "content_size_x", contentSize.width),
                         getFloat(data, "content_size_y", contentSize.height)});

    // Measured on the size passed in, not on the content size read above. With a width of 480,
    // offset_x "right" and position_x -20 give an x of 460.
    const engine::Point offset =
        getPredefinedOffset(getString(data, "offset_x"), getString(data, "offset_y"), size);

    const engine::Point position = def->getPosition();
    def->setPosition(engine::Point(getFloat(data, "position_x", position.x),
                                   getFloat(data, "position_y", position.y)) +
                     offset);

    const engine::Point anchor = def->getAnchorPoint();
    def->setAnchorPoint({getFloat(data, "anchor_point_x", anchor.x), getFloat(data, "anchor_point_y", anchor.y)});

    const engine::Point scale = def->getScale();
    def->setScale({getFloat(data, "scale_x", scale.x), getFloat(data, "scale_y", scale.y)});

    def->setRotation(getFloat(data, "rotation", def->getRotation()));
    def->setDebugDraw(getBool(data, "debug_draw", def->getDebugDraw()));

    // A present but malformed text still sets the color, to transparent black; only an absent one
    // keeps the old value.
    if (const char* color = getString(data, "debug_color")) def->setDebugColor(getColor(color));

    // Without this test the fallback 0 would replace an order already set in the description.
    if (data != nullptr && engine::objectCast<engine::Float>(data->objectForKey("z_order")) != nullptr) {
        def->setZOrder(toInt(getFloat(data, "z_order", 0)));
    }
}

engine::Point wrNodeLoader::getPredefinedOffset(const char* offsetX, const char* offsetY,
                                                const engine::Size& size) {
    engine::Point offset;
    if (offsetX != nullptr) {
        if (std::strcmp(offsetX, "center") == 0) {
            offset.x = 0.5f * size.width;
        } else if (std::strcmp(offsetX, "right") == 0) {
            offset.x = size.width;
        }
    }
    if (offsetY != nullptr) {
        // y grows upward, so "top" adds the full height, while "bottom" matches nothing and adds
        // none.
        if (std::strcmp(offsetY, "top") == 0) {
            offset.y = size.height;
        } else if (std::strcmp(offsetY, "center") == 0) {
            offset.y = 0.5f * size.height;
        }
    }
    return offset;
}

bool wrNodeLoader::parseColor(const char* text, engine::Color4F* out) {
    if (text == nullptr) return false;
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    std::uint32_t value = 0;
    int digits = 0;
    for (; *p != '\0'; ++p, ++digits) {
        const char c = *p;
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        // A ninth digit would push the first one out of the 32 bits. Leading zeros count as digits
        // too.
        if (digits == 8) return false;
        // Earlier digits move up by four bits, so a short text fills the low end: "ff" becomes
        // 0x000000ff, which is opaque black and not red.
        value = (value << 4) | digit;
    }
    // Reached by an empty text and by a bare "0x".
    if (digits == 0) return false;
    if (out != nullptr) {
        *out = engine::Color4F(static_cast<float>((value >> 24) & 0xff) / 255.0f,
                               static_cast<float>((value >> 16) & 0xff) / 255.0f,
                               static_cast<float>((value >> 8) & 0xff) / 255.0f,
                               static_cast<float>(value & 0xff) / 255.0f);
    }
    return true;
}

engine::Color4F wrNodeLoader::getColor(const char* text) {
    engine::Color4F color(0, 0, 0, 0);
    // A failed parse leaves the color untouched, so the zeros above are the answer for a bad text.
    parseColor(text, &color);
    return color;
}

float wrNodeLoader::getFloat(const engine::Dictionary* data, const char* key, float fallback) {
    if (data == nullptr || key == nullptr) return fallback;
    const auto* value = engine::objectCast<engine::Float>(data->objectForKey(key));
    return value != nullptr ? value->getValue() : fallback;
}

bool wrNodeLoader::getBool(const engine::Dictionary* data, const char* key, bool fallback) {
    if (data == nullptr || key == nullptr) return fallback;
    const auto* value = engine::objectCast<engine::Bool>(data->objectForKey(key));
    return value != nullptr ? value->getValue() : fallback;
}

const char* wrNodeLoader::getString(const engine::Dictionary* data, const char* key) {
    if (data == nullptr || key == nullptr) return nullptr;
    const auto* value = engine::objectCast<engine::String>(data->objectForKey(key));
    // The characters belong to the string in the dictionary; use them only while that entry lives.
    return value != nullptr ? value->getCString() : nullptr;
}

engine::Dictionary* wrNodeLoader::getDictionary(const engine::Dictionary* data, const char* key) {
    if (data == nullptr || key == nullptr) return nullptr;
    return engine::objectCast<engine::Dictionary>(data->objectForKey(key));
}

int wrNodeLoader::toInt(float value) {
    if (std::isnan(value)) return 0;
    // The largest int becomes 2147483648 as a float, one past the range, so equality must clamp
    // too or the cast below would be undefined.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

unsigned wrNodeLoader::toUnsigned(float value) {
    // Written as a negation so that NaN, for which value > 0 is false, also gives 0.
    if (!(value > 0)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(value);
}

} // namespace wrenlib
