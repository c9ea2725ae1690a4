/*
 * Keeps a list of borrowed delegates and passes life-cycle events on to them. The list holds
 * objects, so a raw delegate pointer is wrapped in a value box, both when it is stored and when it
 * is looked for. The event methods differ only in the member function they hand to
 * dispatchCallback(), which unwraps the boxes and makes the calls.
 */
#include "app/KrApplication.h"

#include "kit/coding/wrArray.h"
#include "kit/coding/wrValue.h"

namespace kerrow {

namespace {

// A box of the delegate's address to search the list with. Not autoreleased: the singletons
// remove themselves while the process exits, when no autorelease pool exists any more.
engine::Retained<wrenlib::wrValue> boxed(KrApplicationDelegate* delegate) {
    auto* box = new wrenlib::wrValue();
    box->initWithPointer(delegate);
    engine::Retained<wrenlib::wrValue> held(box);
    // held has its own reference by now, so giving up the one from new leaves it the sole owner.
    box->release();
    return held;
}

} // namespace

KrApplication* KrApplication::getInstance() {
    static KrApplication instance;
    return &instance;
}

KrApplication::KrApplication() : m_delegates(engine::Array::create()) {}

KrApplication::~KrApplication() = default;

void KrApplication::addDelegate(KrApplicationDelegate* delegate) {
    if (delegate == nullptr || containsDelegate(delegate)) return;
    m_delegates->addObject(boxed(delegate));
}

void KrApplication::removeDelegate(KrApplicationDelegate* delegate) {
    if (!containsDelegate(delegate)) return;
    wrenlib::wrArray::removeObject(m_delegates, boxed(delegate));
}

bool KrApplication::containsDelegate(KrApplicationDelegate* delegate) const {
    if (delegate == nullptr) return false;
    // The box is new on each call, so a match rests on the pointer inside it, not on the identity
    // of the box.
    return wrenlib::wrArray::containsObject(m_delegates, boxed(delegate));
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
        // The parameter type of addDelegate() made the pointer a KrApplicationDelegate* before it
        // was boxed, so the way back must name that same type.
        auto* delegate = static_cast<KrApplicationDelegate*>(box->getPointerValue());
        (delegate->*operation)();
    }
}

} // namespace kerrow
