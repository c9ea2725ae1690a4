/*
 * Copies a dictionary entry by entry and lists its values, turning null input into empty results.
 */
#include "kit/coding/wrDictionary.h"

namespace wrenlib {

engine::Dictionary* wrDictionary::createWithDictionary(const engine::Dictionary* dictionary) {
    engine::Dictionary* copy = engine::Dictionary::create();
    if (dictionary == nullptr) return copy;
    // The key type is asked once for the whole dictionary and picks which key field of each entry
    // is valid to read.
    const bool integerKeys = dictionary->keyType() == engine::Dictionary::KeyType::Integer;
    for (const engine::Dictionary::Entry& entry : *dictionary) {
        if (integerKeys) {
            copy->setObject(entry.value, entry.integerKey);
        } else {
            copy->setObject(entry.value, entry.stringKey);
        }
    }
    return copy;
}

engine::Array* wrDictionary::getAllValues(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) return engine::Array::create();
    return dictionary->allValues();
}

} // namespace wrenlib
