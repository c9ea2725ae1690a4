/*
 * Turns a result into the localised animal name and the formatted weight of the matching scale
 * entry. Both getters go through entryFor, which checks the range and the entry's type, and they
 * return null when a step finds nothing usable.
 */
#include "game/play/KrBrain.h"

#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrLocalizationManager.h"

namespace kerrow {

namespace {

engine::Array* readScale() {
    return engine::objectCast<engine::Array>(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, KrBrain::kScaleFile));
}

const char* localized(const char* key) { return wrenlib::wrLocalizationManager::getInstance()->getLocalizedString(key); }

} // namespace

KrBrain* KrBrain::getInstanse() {
    // A subclass only to reach the protected constructor from here.
    struct Instance : KrBrain {};
    static Instance instance;
    return &instance;
}

KrBrain::KrBrain() : m_scale(readScale()) {}

KrBrain::~KrBrain() = default;

engine::Dictionary* KrBrain::entryFor(int result) {
    // A failed read leaves the field null, so each lookup tries the file again until one succeeds.
    if (!m_scale) m_scale = readScale();
    // Result 1 reads element 0 and result 100 element 99. The lower bound matters for 0, which
    // would pass the count test and then wrap to a huge index.
    if (!m_scale || result < 1 || static_cast<std::size_t>(result) > m_scale->count()) return nullptr;
    return engine::objectCast<engine::Dictionary>(m_scale->objectAtIndex(static_cast<std::size_t>(result - 1)));
}

engine::String* KrBrain::getAnimal(int result) {
    engine::Dictionary* entry = entryFor(result);
    auto* key = entry != nullptr ? engine::objectCast<engine::String>(entry->objectForKey("animal")) : nullptr;
    if (key == nullptr) return nullptr;
    return engine::String::create(localized(key->getCString()));
}

engine::String* KrBrain::getWeight(int result) {
    engine::Dictionary* entry = entryFor(result);
    auto* number = entry != nullptr ? engine::objectCast<engine::Float>(entry->objectForKey("weight")) : nullptr;
    if (number == nullptr) return nullptr;
    const float weight = number->getValue();
    const char* unit = localized("weight/unit");
    // Beyond the int range no weight has a fraction a float could show.
    if (!(weight > -2147483648.0f && weight < 2147483648.0f)) return engine::String::createWithFormat("%.0f %s", weight, unit);
    // The range test above keeps this cast defined, and a NaN fails that test too. The cast drops
    // the fraction, so 1.5 becomes 1, which is less than 1.5, and prints as "1.50", while 3.0
    // prints as "3".
    const int whole = static_cast<int>(weight);
    if (static_cast<float>(whole) < weight) return engine::String::createWithFormat("%.2f %s", weight, unit);
    return engine::String::createWithFormat("%d %s", whole, unit);
}

} // namespace kerrow
