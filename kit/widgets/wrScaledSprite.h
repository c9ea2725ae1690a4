#pragma once

#include "kit/widgets/wrSprite.h"

namespace wrenlib {

class wrScaledSpriteDef;

// A sprite that stretches its image to the size of a content node it carries above the image,
// along the enabled axes, and centres that node on itself: a background that fits its content.
// The content node itself is never scaled.
class wrScaledSprite : public wrSprite {
public:
    // Null when the image cannot be found or the description has no content node.
    static wrScaledSprite* create(wrScaledSpriteDef* def);

    using wrSprite::init;
    virtual bool init(wrScaledSpriteDef* def);

    bool getScaleXEnabled() const { return m_scaleXEnabled; }
    bool getScaleYEnabled() const { return m_scaleYEnabled; }
    // A change re-runs reloadData.
    void setScaleXEnabled(bool enabled);
    void setScaleYEnabled(bool enabled);

    // Stretches the image to the content node along the enabled axes (the image's own extent
    // along the others), takes the stretched size and centres the content node on it. Call it
    // again after the content node changed size.
    void reloadData();

    // Borrowed (a child).
    engine::Node* getContentNode() const { return m_contentNode; }

private:
    engine::Node* m_contentNode = nullptr;
    bool m_scaleXEnabled = false;
    bool m_scaleYEnabled = false;
};

} // namespace wrenlib
