#pragma once

#include "engine/base/Array.h"
#include "engine/scene/Scene.h"
#include "kit/ui/wrLockableProtocol.h"

namespace wrenlib {

// The base of every screen: covers the director's visible area (positions of children are
// measured from the visible origin), builds its contents once on its first entry (setupView),
// and locks or unlocks every lockable node of its tree in one call.
class wrBaseScene : public engine::Scene, public wrLockableProtocol {
public:
    virtual bool getLocked() const { return m_locked; }
    // Dump fields: whether it is locked.
    void appendDumpFields(std::string& line) const override;
    // Locks every lockable node below the scene; nothing when already locked.
    void lock() override;
    // Unlocks every lockable node below the scene; nothing when not locked.
    void unlock() override;
    // Builds the screen's contents; runs once, on the first entry. Overrides call the base first.
    virtual void setupView() {}
    // Depth first, parent before children; the elements' children are walked whether or not the
    // element itself is lockable.
    virtual void recursivelyLock(engine::Array* children);
    virtual void recursivelyUnlock(engine::Array* children);

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    bool m_locked = false;
    bool m_viewSetUp = false;
};

} // namespace wrenlib
