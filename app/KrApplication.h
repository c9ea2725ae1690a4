#pragma once

#include "app/KrApplicationDelegate.h"
#include "engine/base/Array.h"
#include "engine/base/Retained.h"

namespace kerrow {

// The process's one fan-out of life-cycle events to the game's services. Delegates are called in
// the order they were added; they are borrowed, never retained. Created on first use, kept to the
// end of the process. GL thread only.
class KrApplication {
public:
    static KrApplication* getInstance();

    virtual void applicationWillResignActive();
    virtual void applicationDidBecomeActive();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual ~KrApplication();

    // Nothing when the delegate is already registered.
    void addDelegate(KrApplicationDelegate* delegate);
    // Nothing when the delegate is not registered.
    void removeDelegate(KrApplicationDelegate* delegate);
    bool containsDelegate(KrApplicationDelegate* delegate) const;

    KrApplication(const KrApplication&) = delete;
    KrApplication& operator=(const KrApplication&) = delete;

private:
    KrApplication();
    // Calls the operation on every delegate in registration order. The count is read anew before
    // each step, so a delegate added during the pass is called in the same pass.
    void dispatchCallback(void (KrApplicationDelegate::*operation)());

    engine::Retained<engine::Array> m_delegates;
};

} // namespace kerrow
