/*
 * Checks how image widgets find their picture and how they size themselves around it. A file name
 * is tried as a cached sprite frame and as a file, with the variant for the current language ahead
 * of the plain image. The widget is an outer node that carries position and scale, while an inner
 * sprite shows the image and takes the flips. The scaled variant stretches that inner sprite to
 * the size of a content node. The fixture images have different sizes, so a content size also
 * tells which one was chosen.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "kit/widgets/wrScaledSprite.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrSpriteDef.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

using namespace wrenlib;
using widgettest::fixture;

namespace {

class SpriteTest : public widgettest::WidgetTest {
protected:
    // A frame of the given size cut from a texture, cached under the name.
    engine::SpriteFrame* cacheFrame(const std::string& image, const std::string& name) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fixture(image));
        EXPECT_NE(texture, nullptr);
        // The frame covers the whole texture, so a sprite showing it takes the size of the image
        // file.
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Point(0, 0), texture->getContentSize()));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }
    // Gives null for a missing widget or a widget without an inner sprite, so callers need no
    // checks of their own.
    static engine::Texture2D* textureOf(wrSprite* sprite) {
        return sprite != nullptr && sprite->getSprite() != nullptr ? sprite->getSprite()->getTexture() : nullptr;
    }
    // The cache key is the path the texture was loaded from, which tells a localised file from the
    // plain one even where their sizes agree.
    static std::string keyOf(wrSprite* sprite) {
        return engine::TextureCache::getInstance()->getKeyForTexture(textureOf(sprite));
    }
};

} // namespace

TEST_F(SpriteTest, LocalisedFrameWinsOverThePlainFrameAndOverFiles) {
    engine::SpriteFrame* plain = cacheFrame("images/cell.png", "button.png");
    engine::SpriteFrame* localized = cacheFrame("images/on.png", "button-en.png");
    // Both frames are cached without a folder and the description names one, so the folder has to
    // be dropped before the lookup. The language code goes before the extension: button.png
    // becomes button-en.png.
    auto* sprite = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "ui/button.png"}})");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getSprite()->isFrameDisplayed(localized));
    EXPECT_FALSE(sprite->getSprite()->isFrameDisplayed(plain));
    // This is the size of on.png, the image behind the localised frame; the plain frame would give
    // 40 x 40.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(60, 30));
}

TEST_F(SpriteTest, PlainFrameIsFoundByItsBareName) {
    engine::SpriteFrame* plain = cacheFrame("images/cell.png", "button.png");
    // No localised frame is cached here, so the search moves on to the plain name.
    auto* sprite = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "any/folder/button.png"}})");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getSprite()->isFrameDisplayed(plain));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 40));
}

TEST_F(SpriteTest, FilesAreLoadedLocalisedFirstThenPlain) {
    // images/button-en.png exists beside images/button.png; images/panel.png has no variant.
    auto* localized = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "images/button.png"}})");
    auto* plain = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "images/panel.png"}})");
    ASSERT_NE(localized, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(keyOf(localized), fixture("images/button-en.png"));
    EXPECT_EQ(keyOf(plain), fixture("images/panel.png"));
    EXPECT_EQ(localized->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(localized->getPixelsSize(), engine::Size(100, 40));

    // In German there is no variant: the plain file.
    ASSERT_TRUE(wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    // The language is read when the widget is built, so a new one is made after the switch.
    auto* german = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "images/button.png"}})");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(keyOf(german), fixture("images/button.png"));
}

// A widget without a picture is not created at all, so callers get null and not an empty node.
// This holds for descriptions in JSON as well as for those made in code.
TEST_F(SpriteTest, MissingOrUnknownImagesGiveNoNode) {
    EXPECT_EQ(build(R"({"__type": "sprite", "__data": {}})"), nullptr);
    EXPECT_EQ(build(R"({"__type": "sprite", "__data": {"filename": ""}})"), nullptr);
    EXPECT_EQ(build(R"({"__type": "sprite", "__data": {"filename": "images/nothing.png"}})"), nullptr);
    // A fresh description has no usable file name until one is set.
    wrSpriteDef* def = wrSpriteDef::create();
    EXPECT_EQ(wrSprite::create(def), nullptr);
    EXPECT_EQ(wrSprite::create(nullptr), nullptr);
}

TEST_F(SpriteTest, TheImageFillsTheOuterNodeWhichCarriesTheGeometry) {
    auto* sprite = buildAs<wrSprite>(R"({"__type": "sprite", "__data": {"filename": "images/panel.png",
        "content_size_x": 500, "content_size_y": 500, "position_x": 30, "position_y": 20,
        "anchor_point_x": 0.5, "anchor_point_y": 0.5, "scale_x": 2, "flip_x": true}})");
    ASSERT_NE(sprite, nullptr);
    engine::Sprite* inner = sprite->getSprite();
    // The description's content size gives way to the image's.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(inner->getContentSize(), engine::Size(100, 40));
    // With its anchor and position at the origin, the inner sprite covers the outer node exactly,
    // whatever anchor the description gives the outer one.
    EXPECT_EQ(inner->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_EQ(inner->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(inner->getParent(), sprite);
    EXPECT_TRUE(inner->isFlipX());
    EXPECT_FALSE(inner->isFlipY());
    EXPECT_EQ(sprite->getPosition(), engine::Point(30, 20));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    // The scale sits on the outer node alone. Applied to both, the 2 would multiply to a fourfold
    // width.
    EXPECT_FLOAT_EQ(inner->getScaleX(), 1);
    EXPECT_TRUE(sprite->getBlendFunc() == engine::BlendFunc::alphaPremultiplied());

    // Later size changes reach the inner sprite.
    sprite->setContentSize(engine::Size(10, 20));
    EXPECT_EQ(inner->getContentSize(), engine::Size(10, 20));
    // The blend function is set on the outer node but takes effect on the inner sprite, which does
    // the drawing.
    sprite->setBlendFunc(engine::BlendFunc::additive());
    EXPECT_TRUE(inner->getBlendFunc() == engine::BlendFunc::additive());
}

TEST_F(SpriteTest, CodeMadeDescriptionsCarryTheirBlendFunction) {
    wrSpriteDef* def = wrSpriteDef::create();
    def->setFilename("images/panel.png");
    def->setFlipY(true);
    // Differs from the premultiplied default, so the check below cannot pass by accident.
    def->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    wrSprite* sprite = wrSprite::create(def);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getSprite()->isFlipY());
    EXPECT_TRUE(sprite->getBlendFunc() == engine::BlendFunc::alphaNonPremultiplied());
}

TEST_F(SpriteTest, ScaledSpriteStretchesAlongTheEnabledAxes) {
    // A printf pattern: the two %s take the bare JSON words true or false for the axes. The
    // content node's own anchor and position are chosen so that they differ from what the widget
    // sets.
    const char* kDescription = R"({"__type": "scaled_sprite", "__data": {"filename": "images/panel.png",
        "scale_x_enabled": %s, "scale_y_enabled": %s,
        "content_node": {"__type": "node", "__data": {"content_size_x": 300, "content_size_y": 60,
                         "anchor_point_x": 0, "anchor_point_y": 0, "position_x": 7}}}})";
    char json[1024];
    std::snprintf(json, sizeof json, kDescription, "true", "false");
    auto* sprite = buildAs<wrScaledSprite>(json);
    ASSERT_NE(sprite, nullptr);
    engine::Node* content = sprite->getContentNode();
    ASSERT_NE(content, nullptr);
    // The panel is 100 x 40 and the content 300 x 60. Width is enabled, so it scales by 300 / 100
    // = 3; height is not, so it stays at 40.
    EXPECT_FLOAT_EQ(sprite->getSprite()->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->getSprite()->getScaleY(), 1.0f);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(300, 40));
    EXPECT_EQ(content->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    // The content is centred in the stretched size, 300 / 2 and 40 / 2, which replaces the
    // position_x of 7 from its description.
    EXPECT_EQ(content->getPosition(), engine::Point(150, 20));
    // Only the inner sprite is stretched. A scale on the widget itself would pass to the content,
    // which is its child.
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.0f);
    EXPECT_EQ(content->getParent(), sprite);

    // Switching an axis on re-stretches from the image's own size; off again restores it.
    sprite->setScaleYEnabled(true);
    EXPECT_FLOAT_EQ(sprite->getSprite()->getScaleX(), 3.0f);
    // The factor is 60 / 40 = 1.5, while the width keeps its factor of 3: a second stretch does
    // not build on the first.
    EXPECT_FLOAT_EQ(sprite->getSprite()->getScaleY(), 1.5f);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(300, 60));
    sprite->setScaleXEnabled(false);
    sprite->setScaleYEnabled(false);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 40));
    // The content is centred again for the restored size, although it is now larger than the
    // panel.
    EXPECT_EQ(content->getPosition(), engine::Point(50, 20));

    std::snprintf(json, sizeof json, kDescription, "false", "false");
    auto* natural = buildAs<wrScaledSprite>(json);
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(natural->getContentNode()->getPosition(), engine::Point(50, 20));
}

TEST_F(SpriteTest, ScaledSpriteNeedsItsContentNode) {
    // The image exists, so the null result comes from the content node alone, whose type has no
    // loader.
    EXPECT_EQ(build(R"({"__type": "scaled_sprite", "__data": {"filename": "images/panel.png",
        "content_node": {"__type": "no_such_type"}}})"),
              nullptr);
}
