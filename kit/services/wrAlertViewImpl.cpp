/*
 * Keeps a Java alert in step with two flags, shown and on stage. show and onEnter each set one
 * flag and create the alert once both are true; hide and onExit clear one and remove it. Creation
 * enters the facade in a handle table, and a press from Java is looked up there before it reaches
 * the delegate. The table does not retain its facades, so each entry has to go before its facade
 * does, which the destructor ensures.
 */
#include "kit/services/wrAlertViewImpl.h"

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "kit/services/wrAlertViewFacadeDelegate.h"

#include <unordered_map>

namespace wrenlib {

namespace {

constexpr const char* kHelper = "com/wrenlib/wrAlertViewHelper";

// Live Java alerts by handle (GL thread only).
std::unordered_map<std::int64_t, wrAlertViewImpl*>& liveAlerts() {
    static std::unordered_map<std::int64_t, wrAlertViewImpl*> alerts;
    return alerts;
}

std::int64_t nextHandle() {
    static std::int64_t handle = 0;
    // Counts up before returning, so the first handle is 1 and 0 stays free to mean no alert.
    return ++handle;
}

} // namespace

wrAlertViewImpl* wrAlertViewImpl::create(wrAlertViewDef* def) {
    auto* impl = new wrAlertViewImpl();
    if (!impl->init(def)) {
        impl->release();
        return nullptr;
    }
    impl->autorelease();
    return impl;
}

bool wrAlertViewImpl::init(wrAlertViewDef* def) {
    if (def == nullptr) return false;
    // The description is retained, not copied: changes made to it later show up in the next Java
    // alert created.
    m_def = def;
    return true;
}

wrAlertViewImpl::~wrAlertViewImpl() {
    // Takes the table entry out as well; a late press would otherwise find a pointer to a
    // destroyed facade.
    removeJavaAlert();
}

wrAlertViewImpl* wrAlertViewImpl::findByHandle(std::int64_t handle) {
    if (handle == 0) return nullptr;
    auto& alerts = liveAlerts();
    const auto found = alerts.find(handle);
    return found != alerts.end() ? found->second : nullptr;
}

void wrAlertViewImpl::dispatchButtonClicked(std::int64_t handle, int button) {
    wrAlertViewImpl* impl = findByHandle(handle);
    // A negative button is dropped before the cast below, which would turn -1 into a huge index.
    if (impl == nullptr || button < 0) return;
    // The delegate may remove the alert node, which lets the facade go.
    engine::Retained<wrAlertViewImpl> keep = impl;
    if (wrAlertViewFacadeDelegate* delegate = impl->getDelegate()) {
        delegate->onButtonClicked(static_cast<unsigned>(button), impl);
    }
}

void wrAlertViewImpl::show() {
    if (m_shown) return;
    m_shown = true;
    // Off stage only the flag is set, and onEnter creates the alert later.
    if (m_onStage && m_alert == nullptr) createJavaAlert();
}

void wrAlertViewImpl::onEnter() {
    m_onStage = true;
    if (m_shown && m_alert == nullptr) createJavaAlert();
}

void wrAlertViewImpl::hide() {
    if (!m_shown) return;
    m_shown = false;
    removeJavaAlert();
}

void wrAlertViewImpl::onExit() {
    m_onStage = false;
    // m_shown stays as it is, which is what lets onEnter bring the alert back, under a new handle.
    removeJavaAlert();
}

wrAlertViewStyle wrAlertViewImpl::getStyle() const {
    return m_def ? m_def->getStyle() : wrAlertViewStyleDefault;
}

wrKeyboardType wrAlertViewImpl::getKeyboardType() const {
    return m_def ? m_def->getKeyboardType() : wrKeyboardTypeDefault;
}

const char* wrAlertViewImpl::getText() {
    const wrAlertViewStyle style = getStyle();
    // The text is read from the live Java alert, so it has to be fetched before hide or onExit
    // removes that alert.
    if ((style != wrAlertViewStyleSecureTextInput && style != wrAlertViewStylePlainTextInput) || m_alert == nullptr) {
        return nullptr;
    }
    engine::String* text = engine::JniHelper::callStaticStringMethod(kHelper, "getAlertViewText",
                                                                     "(Ljava/lang/Object;)Ljava/lang/String;", m_alert);
    return text != nullptr ? text->getCString() : nullptr;
}

void wrAlertViewImpl::createJavaAlert() {
    // m_def is set here, because create gives out no facade whose init failed on a null
    // description.
    const unsigned count = m_def->getNumberOfButtons();
    // With two buttons, a cancel index of 2 becomes 0, while 1 and -1 stay as they are.
    int cancel = m_def->getCancelButtonIndex();
    // An index past the buttons becomes 0; a negative one passes unchanged.
    if (cancel >= 0 && static_cast<unsigned>(cancel) >= count) cancel = 0;
    engine::String* captions[kMaxButtons] = {};
    // The Java method takes exactly kMaxButtons captions: with two buttons the third is null, and
    // a fourth button is not passed on.
    for (unsigned i = 0; i < kMaxButtons; ++i) captions[i] = i < count ? m_def->getButtonAtIndex(i) : nullptr;

    const std::int64_t handle = nextHandle();
    jobject alert = engine::JniHelper::callStaticObjectMethod(
        kHelper, "createAlertView",
        "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Ljava/lang/Object;",
        handle, m_def->getTitle(), m_def->getMessage(), captions[0], captions[1], captions[2], cancel,
        static_cast<int>(m_def->getStyle()));
    // Nothing has been recorded yet, so the facade still counts as having no alert; the next
    // onEnter, or a hide followed by a show, tries again with a new handle.
    if (alert == nullptr) return;
    m_alert = alert;
    m_handle = handle;
    // Entered before the alert is shown, so that a press can be matched from the first moment it
    // is visible.
    liveAlerts()[handle] = this;
    // Without a way to show it the alert is given up; the next entry to the stage tries again.
    if (!engine::JniHelper::hasStaticMethod(kHelper, "showAlertView", "(Ljava/lang/Object;)V")) {
        removeJavaAlert();
        return;
    }
    engine::JniHelper::callStaticVoidMethod(kHelper, "showAlertView", "(Ljava/lang/Object;)V", m_alert);
}

void wrAlertViewImpl::removeJavaAlert() {
    if (m_alert == nullptr) return;
    // The entry goes first, while m_handle still names it; from here on a press for this alert is
    // ignored.
    liveAlerts().erase(m_handle);
    m_handle = 0;
    jobject alert = m_alert;
    // Cleared before the Java calls, so a nested call to this method returns at the check above
    // instead of removing the alert twice.
    m_alert = nullptr;
    engine::JniHelper::callStaticVoidMethod(kHelper, "hideAlertView", "(Ljava/lang/Object;)V", alert);
    engine::JniHelper::callStaticVoidMethod(kHelper, "removeAlertView", "(Ljava/lang/Object;)V", alert);
    // Last, because both calls above still use the reference.
    engine::JniHelper::deleteGlobalRef(alert);
}

} // namespace wrenlib

// The alert argument is the number given to createAlertView, not an object reference, so a stale
// value only misses in the table.
extern "C" JNIEXPORT void JNICALL Java_com_wrenlib_wrAlertViewHelper_onButtonClicked(JNIEnv* env, jclass cls,
                                                                                      jlong alert, jint button) {
    wrenlib::wrAlertViewImpl::dispatchButtonClicked(static_cast<std::int64_t>(alert), static_cast<int>(button));
}
