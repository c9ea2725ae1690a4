#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"

#include <memory>
#include <vector>

namespace engine {

class TargetedTouchDelegate;
class Touch;

// Hands touches to targeted delegates, lowest priority number first (equal priorities in order
// of registration). Every new touch is offered to the delegates in that order; one that answers
// true claims it. A claimer that swallows stops the touch there; one that does not lets the
// later delegates be asked too (each may claim it as well). A claimed touch's moved, ended and
// cancelled calls go only to its claimers, in the same order. Several touches are handled one by
// one, each on its own.
//
// Changes during a dispatch: a removed delegate gets no further calls from that moment (also
// later in the same dispatch); added delegates and new priorities take effect after the dispatch.
// A delegate that is an engine Object is retained while registered and during each call.
class TouchDispatcher : public Object {
public:
    static TouchDispatcher* create();

    // Nothing happens for null or for a delegate that is registered already.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    bool isRegistered(TargetedTouchDelegate* delegate) const;

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

    // While off, nothing is dispatched (ended and cancelled touches are still forgotten by their
    // claimers' records, without calls).
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    TouchDispatcher();
    ~TouchDispatcher() override;

private:
    struct Handler {
        TargetedTouchDelegate* delegate = nullptr;
        Retained<Object> object; // the delegate as an engine object, when it is one
        int priority = 0;
        unsigned long order = 0; // registration order
        bool swallows = false;
        bool removed = false;
        std::vector<Retained<Touch>> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };

    Handler* find(TargetedTouchDelegate* delegate) const;
    void dispatchClaimed(const std::vector<Touch*>& touches, Phase phase);
    void beginDispatch() { ++m_dispatching; }
    void endDispatch();
    // Applies the removals, additions and priority changes made during a dispatch.
    void settle();
    void sort();

    std::vector<std::unique_ptr<Handler>> m_handlers; // sorted, except during a dispatch
    std::vector<std::unique_ptr<Handler>> m_pending;  // added during a dispatch
    int m_dispatching = 0;
    bool m_needsSort = false;
    bool m_dispatchEvents = true;
    unsigned long m_nextOrder = 0;
};

} // namespace engine
