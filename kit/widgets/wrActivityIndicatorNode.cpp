/*
 * Ties a spinner drawn by the Java side to the node's time on stage: onEnter asks for one through
 * JNI and onExit has it removed. The reference in m_indicator is the shared state: it is set while
 * a spinner exists, and the calls that show, hide or label the spinner do nothing while it is
 * null. The black layer is an ordinary child, independent of the spinner.
 */
#include "kit/widgets/wrActivityIndicatorNode.h"

#include <climits>

#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace wrenlib {

namespace {

constexpr const char* kHelperClass = "com/wrenlib/wrExtrasHelper";

}  // namespace

// A failed init deletes the node directly, since it has not been put in the autorelease pool yet.
wrActivityIndicatorNode* wrActivityIndicatorNode::create(const engine::Size& size) {
    auto* node = new wrActivityIndicatorNode();
    if (!node->init(size)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool wrActivityIndicatorNode::init(const engine::Size& size) {
    m_fadeLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kFadeOpacity), size.width, size.height);
    if (!m_fadeLayer) return false;
    // With the anchor ignored, the layer's position is that of its origin corner, so (0, 0) lines
    // it up with the node.
    m_fadeLayer->ignoreAnchorPointForPosition(true);
    m_fadeLayer->setPosition(engine::Point(0, 0));
    m_fadeLayer->setVisible(m_fadeEnabled);
    addChild(m_fadeLayer);
    if (!engine::Layer::init()) return false;
    setContentSize(size);
    ignoreAnchorPointForPosition(true);
    setPosition(engine::Point(0, 0));
    return true;
}

wrActivityIndicatorNode::~wrActivityIndicatorNode() {
    // Normally gone with onExit already.
    if (m_indicator != nullptr) engine::JniHelper::deleteGlobalRef(m_indicator);
}

void wrActivityIndicatorNode::setContentSize(const engine::Size& size) {
    engine::Layer::setContentSize(size);
    if (m_fadeLayer) m_fadeLayer->setContentSize(size);
}

void wrActivityIndicatorNode::setFadeEnabled(bool enabled) {
    m_fadeEnabled = enabled;
    m_fadeLayer->setVisible(enabled);
}

// The request is not remembered: a call before onEnter is lost, and each stay on stage begins with
// whatever the Java side shows for a new indicator.
void wrActivityIndicatorNode::setVisible(bool visible) {
    if (m_indicator == nullptr) return;
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "setActivityIndicatorVisibility",
                                            "(Ljava/lang/Object;Z)V", m_indicator, visible);
}

void wrActivityIndicatorNode::setIndicatorText(const char* text) {
    if (m_indicator == nullptr) return;
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "setActivityIndicatorText",
                                            "(Ljava/lang/Object;Ljava/lang/String;)V", m_indicator, text);
}

void wrActivityIndicatorNode::onEnter() {
    engine::Layer::onEnter();
    addActivityIndicator();
}

void wrActivityIndicatorNode::onExit() {
    removeActivityIndicator();
    engine::Layer::onExit();
}

void wrActivityIndicatorNode::addActivityIndicator() {
    if (m_indicator != nullptr) return;  // one platform indicator per stay on stage
    m_indicator = engine::JniHelper::callStaticObjectMethod(kHelperClass, "createActivityIndicator",
                                                            "()Ljava/lang/Object;");
}

void wrActivityIndicatorNode::removeActivityIndicator() {
    if (m_indicator == nullptr) return;
    jobject indicator = m_indicator;
    // The field is cleared before the Java call, so a second removal or the destructor finds null
    // and the reference is deleted only once.
    m_indicator = nullptr;
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "removeActivityIndicator", "(Ljava/lang/Object;)V",
                                            indicator);
    // The Java call above takes the reference as its argument, so it is given up only afterwards.
    engine::JniHelper::deleteGlobalRef(indicator);
}

void wrActivityIndicatorNode::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN, true);
}

bool wrActivityIndicatorNode::touchBegan(engine::Touch*) {
    return true;
}

}  // namespace wrenlib
