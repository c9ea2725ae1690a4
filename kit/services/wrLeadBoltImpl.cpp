/*
 * Keeps at most one section's ad handler at a time: each ad request goes through getAdHandler,
 * which returns the current handler or replaces it, and then acts on the result. The process-wide
 * bridge makes the handlers. Their events come back through the on... methods, which forward them
 * to the delegate and drop them when none is set.
 */
#include "kit/services/wrLeadBoltImpl.h"

#include "kit/services/wrLeadBoltHelper.h"

#include <cstring>

namespace wrenlib {

wrLeadBoltImpl::~wrLeadBoltImpl() {
    // The overlay goes while the handler is still held, since reset may drop the last reference;
    // the bridge is cleaned only after that.
    if (m_current) m_current->removeOverlay();
    m_current.reset();
    wrLeadBoltHelper::getInstance()->clean();
}

wrAdHandler* wrLeadBoltImpl::getAdHandler(const char* sectionId, bool create) {
    const bool anySection = sectionId == nullptr || sectionId[0] == '\0';
    // With "a" current, null, "" and "a" all give its handler; "b" gives null without create and a
    // fresh handler with it.
    if (m_current && (anySection || std::strcmp(m_current->getSectionId(), sectionId) == 0)) return m_current.get();
    if (!create || anySection) return nullptr;
    // The old handler goes before the new one is made, so a failed creation leaves no current
    // handler.
    if (m_current) {
        m_current->removeOverlay();
        m_current.reset();
    }
    wrAdHandler* handler = wrLeadBoltHelper::getInstance()->createAdSection(sectionId);
    if (handler == nullptr) return nullptr;
    handler->setDelegate(this);
    // The new handler arrives autoreleased; storing it here retains it beyond the pool's next
    // drain.
    m_current = handler;
    return handler;
}

void wrLeadBoltImpl::init() { wrLeadBoltHelper::getInstance()->init(); }

void wrLeadBoltImpl::enableLandscapeMode(bool enable) { wrLeadBoltHelper::getInstance()->enableLandscapeMode(enable); }

void wrLeadBoltImpl::enableLocationControl(bool enable) {
    wrLeadBoltHelper::getInstance()->enableLocationControl(enable);
}

void wrLeadBoltImpl::cacheAd(const char* sectionId) {
    if (wrAdHandler* handler = getAdHandler(sectionId, true)) handler->cache();
}

bool wrLeadBoltImpl::hasCachedAd(const char* sectionId) {
    // This creates a handler too, so asking about another section replaces the current one.
    wrAdHandler* handler = getAdHandler(sectionId, true);
    return handler != nullptr && handler->isCached();
}

void wrLeadBoltImpl::showAd(const char* sectionId) {
    if (wrAdHandler* handler = getAdHandler(sectionId, true)) handler->show();
}

void wrLeadBoltImpl::hideAd(const char* sectionId) {
    if (wrAdHandler* handler = getAdHandler(sectionId, true)) handler->hide();
}

void wrLeadBoltImpl::pauseAd(const char* sectionId) {
    if (wrAdHandler* handler = getAdHandler(sectionId, true)) handler->pause();
}

void wrLeadBoltImpl::resumeAd(const char* sectionId) {
    if (wrAdHandler* handler = getAdHandler(sectionId, true)) handler->resume();
}

void wrLeadBoltImpl::onAdLoaded(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdLoaded(sectionId);
}

void wrLeadBoltImpl::onAdClicked(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdClicked(sectionId);
}

void wrLeadBoltImpl::onAdClosed(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdClosed(sectionId);
}

void wrLeadBoltImpl::onAdCompleted(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdCompleted(sectionId);
}

void wrLeadBoltImpl::onAdFailed(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdFailed(sectionId);
}

void wrLeadBoltImpl::onAdAlreadyCompleted(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdAlreadyCompleted(sectionId);
}

void wrLeadBoltImpl::onAdCached(const char* sectionId) {
    if (m_delegate != nullptr) m_delegate->onAdCached(sectionId);
}

} // namespace wrenlib
