/*
 * Collects named nodes in a dictionary and later offers them one by one to a target, whose ability
 * to take them is tested at that moment.
 */
#include "kit/ui/wrBindItem.h"

#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {

wrBindItem* wrBindItem::create() {
    auto* item = new wrBindItem();
    item->autorelease();
    return item;
}

wrBindItem::wrBindItem() {
    m_binds = new engine::Dictionary();
    // The Retained member holds its own reference, so the one from new is given up.
    m_binds->release();
}

void wrBindItem::setTarget(engine::Object* target) {
    if (target == m_target.get()) return;
    m_target = target;
}

void wrBindItem::addBind(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return;
    m_binds->setObject(node, name);
}

bool wrBindItem::perform() {
    auto* binding = dynamic_cast<wrUINodeBinding*>(m_target.get());
    if (binding == nullptr) return m_binds->empty();
    bool all = true;
    for (const auto& entry : *m_binds) {
        auto* node = static_cast<engine::Node*>(entry.value);
        // A refusal only lowers the result; the remaining binds are still offered.
        if (!binding->onBindRequest(entry.stringKey.c_str(), node)) all = false;
    }
    return all;
}

} // namespace wrenlib
