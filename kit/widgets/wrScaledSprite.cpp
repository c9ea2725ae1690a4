#include "kit/widgets/wrScaledSprite.h"

#include "engine/render/Sprite.h"
#include "kit/widgets/wrScaledSpriteDef.h"

namespace wrenlib {

wrScaledSprite* wrScaledSprite::create(wrScaledSpriteDef* def) {
    auto* sprite = new wrScaledSprite();
    if (!sprite->init(def)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool wrScaledSprite::init(wrScaledSpriteDef* def) {
    if (!wrSprite::init(static_cast<wrSpriteDef*>(def))) return false;
    engine::Node* content = def->getContentNode();
    if (content == nullptr) return false;
    // Added after the image at the same drawing order, so it is drawn above it.
    addChild(content);
    m_contentNode = content;
    m_scaleXEnabled = def->getScaleXEnabled();
    m_scaleYEnabled = def->getScaleYEnabled();
    reloadData();
    return true;
}

void wrScaledSprite::setScaleXEnabled(bool enabled) {
    if (enabled == m_scaleXEnabled) return;
    m_scaleXEnabled = enabled;
    reloadData();
}

void wrScaledSprite::setScaleYEnabled(bool enabled) {
    if (enabled == m_scaleYEnabled) return;
    m_scaleYEnabled = enabled;
    reloadData();
}

void wrScaledSprite::reloadData() {
    if (m_sprite == nullptr || m_contentNode == nullptr) return;
    // Measured on the image's own size: the inner sprite's content size follows the stretched
    // size after the first reload, so measuring on it would undo the stretch on a second reload.
    const engine::Size& content = m_contentNode->getContentSize();
    const float scaleX = m_scaleXEnabled && m_imageSize.width != 0 ? content.width / m_imageSize.width : 1.0f;
    const float scaleY = m_scaleYEnabled && m_imageSize.height != 0 ? content.height / m_imageSize.height : 1.0f;
    m_sprite->setScaleX(scaleX);
    m_sprite->setScaleY(scaleY);

    setContentSize(engine::Size(m_imageSize.width * scaleX, m_imageSize.height * scaleY));

    const engine::Size& size = getContentSize();
    m_contentNode->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_contentNode->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
}

} // namespace wrenlib
