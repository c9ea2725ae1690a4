/*
 * Collects the buttons and settings a toggle is built from. The constructor makes the array at
 * once, so the other methods use it without a null check.
 */
#include "kit/widgets/wrToggleDef.h"

#include "kit/widgets/wrButton.h"

namespace wrenlib {

wrToggleDef* wrToggleDef::create() {
    auto* def = new wrToggleDef();
    def->autorelease();
    return def;
}

wrToggleDef::wrToggleDef() : m_buttons(engine::Array::create()) {}

void wrToggleDef::removeAllButtons() {
    m_buttons->removeAllObjects();
}

unsigned wrToggleDef::getNumberOfButtons() const {
    return static_cast<unsigned>(m_buttons->count());
}

wrButton* wrToggleDef::getButtonAtIndex(unsigned index) const {
    if (index >= m_buttons->count()) return nullptr;
    // The array stores plain objects, so the cast restores the button type.
    return dynamic_cast<wrButton*>(m_buttons->objectAtIndex(index));
}

void wrToggleDef::addButton(wrButton* button) {
    // Dropping null here keeps the indices free of gaps: each stored button is one state.
    if (button != nullptr) m_buttons->addObject(button);
}

} // namespace wrenlib
