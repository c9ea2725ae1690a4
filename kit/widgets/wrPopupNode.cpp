/*
 * Shows a delegate's content node over a dark full-screen layer. The content is fetched by
 * reloadData, on entering the stage or at once when the delegate changes there, and is retained
 * apart from the node tree. show and hide only attach and detach it, so the same node serves again
 * until the next reload. m_opened decides whether a reload attaches new content immediately.
 */
#include "kit/widgets/wrPopupNode.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/widgets/wrPopupNodeDelegate.h"
#include "kit/widgets/wrPopupNodeObserver.h"

namespace wrenlib {

wrPopupNode* wrPopupNode::create() {
    auto* popup = new wrPopupNode();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool wrPopupNode::init() {
    if (!engine::Node::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    engine::Scene* scene = director->getRunningScene();
    // Without a running scene the visible size stands in for the stage. A 480 by 320 stage puts
    // the popup's centre at (240, 160).
    const engine::Size stage = scene != nullptr ? scene->getContentSize() : size;
    setPosition(engine::Point(stage.width * 0.5f, stage.height * 0.5f));
    m_background =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackgroundOpacity), size.width, size.height);
    if (!m_background) return false;
    m_background->setAnchorPoint(engine::Point(0, 0));
    m_background->setPosition(engine::Point(0, 0));
    m_background->setVisible(false);
    addChild(m_background);
    return true;
}

wrPopupNode::~wrPopupNode() {
    m_delegate = nullptr;
    m_contentNode.reset();
}

void wrPopupNode::setDelegate(wrPopupNodeDelegate* delegate) {
    if (delegate == m_delegate) return;
    m_delegate = delegate;
    if (isRunning()) {
        reloadData();
    } else {
        // The delegate is not asked for content off stage; onEnter does it later.
        m_reloadPending = true;
    }
}

void wrPopupNode::reloadData() {
    // Keeps the popup alive should the delegate or the removed content release it during the
    // reload.
    engine::Retained<wrPopupNode> keep(this);
    m_background->setVisible(m_opened);
    if (m_contentNode) {
        m_contentNode->removeFromParentAndCleanup(true);
        m_contentNode.reset();
    }
    if (m_delegate != nullptr) {
        if (engine::Node* content = m_delegate->getPopupContentNode(this)) {
            // While closed, this reference alone holds the content for the popup, as it has no
            // parent until show.
            m_contentNode = content;
            content->ignoreAnchorPointForPosition(false);
            content->setAnchorPoint(engine::Point(0.5f, 0.5f));
            content->setPosition(
                engine::Point(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
            // Content goes into the background layer, so it is hidden and shown along with it.
            if (m_opened) m_background->addChild(content);
        }
    }
    m_reloadPending = false;
}

void wrPopupNode::show() {
    if (m_opened) return;
    engine::Retained<wrPopupNode> keep(this);
    wrPopupNodeObserver* observer = m_delegate != nullptr ? m_delegate->getPopupObserver(this) : nullptr;
    if (observer != nullptr) observer->onPopupShow();
    // The parent test skips content that is already attached. Since the observer is called before
    // this, content it reloads meanwhile is still picked up here.
    if (m_contentNode && m_contentNode->getParent() == nullptr) m_background->addChild(m_contentNode);
    m_opened = true;
    m_background->setVisible(true);
}

void wrPopupNode::hide() {
    if (!m_opened) return;
    engine::Retained<wrPopupNode> keep(this);
    // Cleanup stops the content's actions and timers; m_contentNode still holds the node for the
    // next show.
    if (m_contentNode) m_contentNode->removeFromParentAndCleanup(true);
    wrPopupNodeObserver* observer = m_delegate != nullptr ? m_delegate->getPopupObserver(this) : nullptr;
    if (observer != nullptr) observer->onPopupHide();
    m_opened = false;
    m_background->setVisible(false);
}

void wrPopupNode::onEnter() {
    engine::Node::onEnter();
    // The flag starts out true, so the first entry loads the content even if the delegate was set
    // earlier.
    if (m_reloadPending) reloadData();
}

void wrPopupNode::onExit() {
    engine::Node::onExit();
}

}  // namespace wrenlib
