/*
 * Ties one overlay to its section: commands go out to the helper with the handler id, and events
 * come in and are passed to the delegate with the handler's own section id. The helper pointer
 * doubles as the sign that the overlay still exists; once removeOverlay() has cleared it, commands
 * do nothing.
 */
#include "kit/services/wrAdHandler.h"

#include "kit/services/wrLeadBoltHelper.h"

namespace wrenlib {

wrAdHandler* wrAdHandler::create(const char* sectionId, int handlerId, wrLeadBoltHelperProtocol* helper) {
    auto* handler = new wrAdHandler();
    if (!handler->init(sectionId, handlerId, helper)) {
        // The destructor removes nothing here, because init() stores the helper only after its
        // checks have passed.
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool wrAdHandler::init(const char* sectionId, int handlerId, wrLeadBoltHelperProtocol* helper) {
    // Zero is a valid handler id. The null test has to come before the first character is read.
    if (sectionId == nullptr || sectionId[0] == '\0' || handlerId < 0 || helper == nullptr) return false;
    m_sectionId = engine::String::create(sectionId);
    m_handlerId = handlerId;
    m_helper = helper;
    return true;
}

wrAdHandler::~wrAdHandler() { removeOverlay(); }

void wrAdHandler::removeOverlay() {
    wrLeadBoltHelperProtocol* helper = m_helper;
    // Cleared before the call, so the overlay is removed once: after an explicit removeOverlay(),
    // the destructor finds null and does nothing.
    m_helper = nullptr;
    if (helper != nullptr) helper->removeAdSection(this, m_handlerId);
}

namespace {

// The helper's per-overlay operations, reached through the protocol's implementation.
wrLeadBoltHelper* bridge(wrLeadBoltHelperProtocol* helper) { return dynamic_cast<wrLeadBoltHelper*>(helper); }

} // namespace

void wrAdHandler::cache() {
    // The cast gives null for a removed overlay, and also for a helper that is not a
    // wrLeadBoltHelper; the command is then skipped.
    if (wrLeadBoltHelper* helper = bridge(m_helper)) helper->cacheAd(m_handlerId);
}

void wrAdHandler::show() {
    if (wrLeadBoltHelper* helper = bridge(m_helper)) helper->showAd(m_handlerId);
}

void wrAdHandler::hide() {
    if (wrLeadBoltHelper* helper = bridge(m_helper)) helper->hideAd(m_handlerId);
}

void wrAdHandler::pause() {
    if (wrLeadBoltHelper* helper = bridge(m_helper)) helper->pauseAd(m_handlerId);
}

void wrAdHandler::resume() {
    if (wrLeadBoltHelper* helper = bridge(m_helper)) helper->resumeAd(m_handlerId);
}

void wrAdHandler::onAdLoaded(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdLoaded(getSectionId());
    // Lowered after the delegate has run, so during its onAdLoaded() isCached() still gives the
    // earlier state.
    m_cached = false;
}

void wrAdHandler::onAdClicked(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdClicked(getSectionId());
}

void wrAdHandler::onAdClosed(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdClosed(getSectionId());
}

void wrAdHandler::onAdCompleted(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdCompleted(getSectionId());
}

void wrAdHandler::onAdFailed(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdFailed(getSectionId());
}

void wrAdHandler::onAdAlreadyCompleted(const char*) {
    if (m_delegate != nullptr) m_delegate->onAdAlreadyCompleted(getSectionId());
}

void wrAdHandler::onAdCached(const char*) {
    // Raised first, so the delegate already sees isCached() as true when it is told.
    m_cached = true;
    if (m_delegate != nullptr) m_delegate->onAdCached(getSectionId());
}

} // namespace wrenlib
