/*
 * Builds the alert description: captions are copied into a retained array whose order gives the
 * button indexes.
 */
#include "kit/services/wrAlertViewDef.h"

namespace wrenlib {

wrAlertViewDef* wrAlertViewDef::create() {
    auto* def = new wrAlertViewDef();
    def->autorelease();
    return def;
}

// The array exists from construction on, so the button methods use it without a null check.
wrAlertViewDef::wrAlertViewDef() : m_buttons(engine::Array::create()) {}

void wrAlertViewDef::addButton(const char* caption) {
    if (caption != nullptr) m_buttons->addObject(engine::String::create(caption));
}

void wrAlertViewDef::removeAllButtons() {
    m_buttons->removeAllObjects();
}

unsigned wrAlertViewDef::getNumberOfButtons() const {
    return static_cast<unsigned>(m_buttons->count());
}

engine::String* wrAlertViewDef::getButtonAtIndex(unsigned index) const {
    // With two buttons, index 1 gives the second caption and index 2 gives null.
    if (index >= m_buttons->count()) return nullptr;
    return engine::objectCast<engine::String>(m_buttons->objectAtIndex(index));
}

} // namespace wrenlib
