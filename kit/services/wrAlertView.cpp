/*
 * Ties a scene node to a platform alert. init makes the facade and registers the node as its
 * delegate; show, hide and stage changes then go down to the facade, and button presses come back
 * up through onButtonClicked to the node's own delegate. The facade is retained, but both delegate
 * links are plain pointers.
 */
#include "kit/services/wrAlertView.h"

#include "kit/services/wrAlertViewDef.h"
#include "kit/services/wrAlertViewDelegate.h"
#include "kit/services/wrAlertViewFacade.h"
#include "kit/services/wrAlertViewImpl.h"

namespace wrenlib {

wrAlertView* wrAlertView::create(wrAlertViewDef* def) {
    auto* alert = new wrAlertView();
    if (!alert->init(def)) {
        alert->release();
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

wrAlertViewFacade* wrAlertView::createImpl(wrAlertViewDef* def) {
    return wrAlertViewImpl::create(def);
}

wrAlertView::~wrAlertView() {
    // Someone else may still retain the facade, which would otherwise keep a pointer to a
    // destroyed node.
    if (m_facade) m_facade->setDelegate(nullptr);
}

bool wrAlertView::init(wrAlertViewDef* def) {
    if (def == nullptr || !engine::Node::init()) return false;
    wrAlertViewFacade* facade = createImpl(def);
    if (facade == nullptr) return false;
    facade->setDelegate(this);
    m_facade = facade;
    return true;
}

void wrAlertView::show() {
    if (m_facade) m_facade->show();
}

void wrAlertView::hide() {
    if (m_facade) m_facade->hide();
}

const char* wrAlertView::getText() {
    return m_facade ? m_facade->getText() : nullptr;
}

const char* wrAlertView::getLogin() {
    return m_facade ? m_facade->getLogin() : nullptr;
}

const char* wrAlertView::getPassword() {
    return m_facade ? m_facade->getPassword() : nullptr;
}

wrAlertViewStyle wrAlertView::getStyle() const {
    return m_facade ? m_facade->getStyle() : wrAlertViewStyleDefault;
}

wrKeyboardType wrAlertView::getKeyboardType() const {
    return m_facade ? m_facade->getKeyboardType() : wrKeyboardTypeDefault;
}

void wrAlertView::onButtonClicked(unsigned index, wrAlertViewFacade* facade) {
    // Only a press from the node's own facade counts; without a delegate it is dropped.
    if (facade == nullptr || facade != m_facade.get() || m_delegate == nullptr) return;
    // The delegate usually removes the node.
    engine::Retained<wrAlertView> keep = this;
    m_delegate->onButtonClicked(index, this);
}

void wrAlertView::onEnter() {
    engine::Node::onEnter();
    if (m_facade) m_facade->onEnter();
}

void wrAlertView::onExit() {
    // Reverse order of onEnter: the dialog goes while the node is still on stage.
    if (m_facade) m_facade->onExit();
    engine::Node::onExit();
}

} // namespace wrenlib
