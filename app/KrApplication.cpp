#include "app/KrApplication.h"

#include "kit/coding/wrArray.h"
#include "kit/coding/wrValue.h"

namespace kerrow {

KrApplication* KrApplication::getInstance() {
    static KrApplication instance;
    return &instance;
}

KrApplication::KrApplication() : m_delegates(engine::Array::create()) {}

KrApplication::~KrApplication() = default;

void KrApplication::addDelegate(KrApplicationDelegate* delegate) {
    if (delegate == nullptr || containsDelegate(delegate)) return;
    m_delegates->addObject(wrenlib::wrValue::createWithPointer(delegate));
}

void KrApplication::removeDelegate(KrApplicationDelegate* delegate) {
    if (!containsDelegate(delegate)) return;
    wrenlib::wrArray::removeObject(m_delegates, wrenlib::wrValue::createWithPointer(delegate));
}

bool KrApplication::containsDelegate(KrApplicationDelegate* delegate) const {
    if (delegate == nullptr) return false;
    return wrenlib::wrArray::containsObject(m_delegates, wrenlib::wrValue::createWithPointer(delegate));
}

void KrApplication::applicationWillResignActive() {
    dispatchCallback(&KrApplicationDelegate::applicationWillResignActive);
}

void KrApplication::applicationDidBecomeActive() {
    dispatchCallback(&KrApplicationDelegate::applicationDidBecomeActive);
}

void KrApplication::applicationDidEnterBackground() {
    dispatchCallback(&KrApplicationDelegate::applicationDidEnterBackground);
}

void KrApplication::applicationWillEnterForeground() {
    dispatchCallback(&KrApplicationDelegate::applicationWillEnterForeground);
}

void KrApplication::dispatchCallback(void (KrApplicationDelegate::*operation)()) {
    for (std::size_t i = 0; i < m_delegates->count(); ++i) {
        auto* box = engine::objectCast<wrenlib::wrValue>(m_delegates->objectAtIndex(i));
        if (box == nullptr) continue;
        auto* delegate = static_cast<KrApplicationDelegate*>(box->getPointerValue());
        (delegate->*operation)();
    }
}

} // namespace kerrow
