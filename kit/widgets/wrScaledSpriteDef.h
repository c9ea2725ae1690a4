#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "kit/widgets/wrSpriteDef.h"

namespace wrenlib {

// The description of a scaled sprite: a sprite description plus the content node that the image
// is stretched to, and which axes stretch.
class wrScaledSpriteDef : public wrSpriteDef {
public:
    static wrScaledSpriteDef* create();

    virtual engine::Node* getContentNode() const { return m_contentNode.get(); }
    // Retained; setting the node already held does nothing.
    virtual void setContentNode(engine::Node* node) { m_contentNode = node; }
    virtual bool getScaleXEnabled() const { return m_scaleXEnabled; }
    virtual void setScaleXEnabled(bool enabled) { m_scaleXEnabled = enabled; }
    virtual bool getScaleYEnabled() const { return m_scaleYEnabled; }
    virtual void setScaleYEnabled(bool enabled) { m_scaleYEnabled = enabled; }

private:
    engine::Retained<engine::Node> m_contentNode;
    bool m_scaleXEnabled = false;
    bool m_scaleYEnabled = false;
};

} // namespace wrenlib
