/*
 * Offers new touches to the registered delegates in priority order and routes their later phases
 * to the handlers whose claimed list holds them. m_dispatching counts the dispatches in progress:
 * while it is above zero, removals only set a flag, additions wait in m_pending and priority
 * changes only ask for a sort. The outermost endDispatch() then runs settle(), which applies them
 * together; outside a dispatch such changes take effect at once.
 */
#include "engine/scene/TouchDispatcher.h"

#include "engine/scene/TargetedTouchDelegate.h"
#include "engine/scene/Touch.h"

#include <algorithm>

namespace engine {

namespace {

// Compares by identity, so a touch must be the same object in all its phases.
bool claims(const std::vector<Retained<Touch>>& claimed, const Touch* touch) {
    return std::any_of(claimed.begin(), claimed.end(),
                       [touch](const Retained<Touch>& t) { return t.get() == touch; });
}

void forget(std::vector<Retained<Touch>>& claimed, const Touch* touch) {
    claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                 [touch](const Retained<Touch>& t) { return t.get() == touch; }),
                  claimed.end());
}

} // namespace

TouchDispatcher* TouchDispatcher::create() {
    auto* dispatcher = new TouchDispatcher();
    dispatcher->autorelease();
    return dispatcher;
}

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() = default;

// Passes over removed handlers, so a delegate removed and added again within one dispatch gets a
// fresh handler while the old one waits for settle().
TouchDispatcher::Handler* TouchDispatcher::find(TargetedTouchDelegate* delegate) const {
    for (const auto& h : m_handlers) {
        if (h->delegate == delegate && !h->removed) return h.get();
    }
    for (const auto& h : m_pending) {
        if (h->delegate == delegate && !h->removed) return h.get();
    }
    return nullptr;
}

bool TouchDispatcher::isRegistered(TargetedTouchDelegate* delegate) const {
    return delegate && find(delegate);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate || find(delegate)) return;
    auto handler = std::make_unique<Handler>();
    handler->delegate = delegate;
    // Null when the delegate is not an Object; nothing is retained then, and the delegate must be
    // removed before it is destroyed.
    handler->object = dynamic_cast<Object*>(delegate);
    handler->priority = priority;
    handler->order = m_nextOrder++;
    handler->swallows = swallowsTouches;
    if (m_dispatching) {
        m_pending.push_back(std::move(handler));
    } else {
        m_handlers.push_back(std::move(handler));
        sort();
    }
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    Handler* handler = delegate ? find(delegate) : nullptr;
    if (!handler) return;
    handler->removed = true;
    if (!m_dispatching) settle(); // drops it now
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : m_handlers) h->removed = true;
    for (auto& h : m_pending) h->removed = true;
    if (!m_dispatching) settle();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    Handler* handler = delegate ? find(delegate) : nullptr;
    if (!handler || handler->priority == priority) return;
    handler->priority = priority;
    m_needsSort = true;
    if (!m_dispatching) settle();
}

void TouchDispatcher::sort() {
    // The order number decides between equal priorities even after setPriority: a handler with
    // order 3 that moves to the priority of one with order 7 goes ahead of it.
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    m_needsSort = false;
}

void TouchDispatcher::endDispatch() {
    // A callback may start another dispatch; only the outermost one settles, since the outer loops
    // still index into the list.
    if (--m_dispatching == 0) settle();
}

void TouchDispatcher::settle() {
    // Handlers are destroyed outside the list, since releasing a delegate may call back here.
    std::vector<std::unique_ptr<Handler>> dropped;
    auto split = [&dropped](std::vector<std::unique_ptr<Handler>>& list) {
        for (auto& h : list) {
            // Moving a handler out leaves a null in its slot, which the erase below then drops.
            if (h->removed) dropped.push_back(std::move(h));
        }
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    };
    split(m_handlers);
    // A handler both added and removed during the dispatch is dropped here and never joins
    // m_handlers.
    split(m_pending);
    if (!m_pending.empty()) {
        for (auto& h : m_pending) m_handlers.push_back(std::move(h));
        m_pending.clear();
        m_needsSort = true;
    }
    if (m_needsSort) sort();
    // Delegates are released only now, with both lists complete and sorted, so a call back from a
    // destructor finds them in order.
    dropped.clear();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    if (!m_dispatchEvents) return;
    beginDispatch();
    // The list does not change shape during a dispatch (removals are marks, additions wait).
    for (Touch* touch : touches) {
        if (!touch) continue;
        Retained<Touch> holdTouch(touch);
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            // The raw pointer stays valid through the callback, because handlers are not destroyed
            // before the dispatch count is back to zero.
            Handler* h = m_handlers[i].get();
            if (h->removed) continue;
            Retained<Object> hold = h->object;
            if (!h->delegate->touchBegan(touch)) continue;
            if (h->removed) continue; // removed itself while answering: the claim is void
            // The check keeps a touch from being recorded twice if it is reported as begun again.
            if (!claims(h->claimed, touch)) h->claimed.emplace_back(touch);
            // Reached only after a claim. If priority 0 claims without swallowing and 5 claims and
            // swallows, 10 is not asked, and later phases go to the first two.
            if (h->swallows) break;
        }
    }
    endDispatch();
}

void TouchDispatcher::dispatchClaimed(const std::vector<Touch*>& touches, Phase phase) {
    if (!m_dispatchEvents) {
        // Ended and cancelled touches leave the records even while dispatching is off, as a claim
        // would otherwise keep the touch retained. Moves leave claims alone, so they still hold
        // when dispatching is switched on again.
        if (phase != Phase::Moved) {
            for (auto& h : m_handlers) {
                for (Touch* touch : touches) forget(h->claimed, touch);
            }
        }
        return;
    }
    beginDispatch();
    for (Touch* touch : touches) {
        if (!touch) continue;
        Retained<Touch> holdTouch(touch);
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            Handler* h = m_handlers[i].get();
            if (h->removed || !claims(h->claimed, touch)) continue;
            Retained<Object> hold = h->object;
            switch (phase) {
            case Phase::Moved:
                h->delegate->touchMoved(touch);
                break;
            case Phase::Ended:
                // Forgotten before the call, so the claim is already gone if the callback
                // dispatches again; holdTouch keeps the touch alive until the loop is done with
                // it.
                forget(h->claimed, touch);
                h->delegate->touchEnded(touch);
                break;
            case Phase::Cancelled:
                forget(h->claimed, touch);
                h->delegate->touchCancelled(touch);
                break;
            }
        }
    }
    endDispatch();
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatchClaimed(touches, Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatchClaimed(touches, Phase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatchClaimed(touches, Phase::Cancelled);
}

} // namespace engine
