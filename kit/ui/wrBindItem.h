#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace wrenlib {

// A bind record of the UI builder: nodes marked "__bind_to_root" inside a loader's nested builds,
// offered to the loader's node (the target) when the loader is done.
class wrBindItem : public engine::Object {
public:
    static wrBindItem* create();

    virtual engine::Object* getTarget() const { return m_target; }
    // Retains the new target and releases the old one.
    virtual void setTarget(engine::Object* target);

    // Stores the node under the name, replacing an earlier bind of that name (which keeps its place).
    void addBind(const char* name, engine::Node* node);
    // Offers every bind to the target when it implements wrUINodeBinding, in the order the names
    // were first added. True when every offer was taken (or there was nothing to offer); false
    // when the target cannot take binds and there are some.
    bool perform();

    wrBindItem();

private:
    engine::Retained<engine::Object> m_target;
    engine::Retained<engine::Dictionary> m_binds;
};

} // namespace wrenlib
