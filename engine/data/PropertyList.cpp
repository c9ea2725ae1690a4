/*
 * Parses property-list bytes with libplist and rebuilds them as a tree of engine objects. A file's
 * bytes pass from FileUtils to objectFromData, where libplist builds its own node tree; convert
 * then walks that tree recursively, and it is freed before the result is returned. Nodes that
 * convert has no case for come back as null, and the containers leave them out.
 */
#include "engine/data/PropertyList.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"

#include <plist/plist.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// The root has depth 0. A node at depth 65 yields null and is dropped by its parent, which bounds
// the recursion on deeply nested input.
Object* convert(plist_t node, int depth) {
    if (node == nullptr || depth > 64) return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Bool::create(b != 0);
    }
    case PLIST_UINT: {
        std::uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // The getter is unsigned, so a negative number arrives as its two's complement bits: 64
        // set bits become -1 here.
        return Integer::create(static_cast<int>(static_cast<std::int64_t>(v)));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        // Beyond float's range (FLT_MAX plus half a unit in the last place) the conversion is
        // undefined: such a number is the infinity the hardware would give.
        if (std::fabs(v) >= 0x1.ffffffp127) {
            return Float::create(v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
        }
        // NaN fails the comparison above and also takes this cast, which keeps it NaN.
        return Float::create(static_cast<float>(v));
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        // The text belongs to the node, so it is not freed here.
        const char* text = plist_get_string_ptr(node, &length);
        return String::create(text ? std::string_view(text, length) : std::string_view());
    }
    case PLIST_ARRAY: {
        Array* array = Array::create();
        const std::uint32_t n = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Skipped items leave no gap: a number, a date and a string become an array of two,
            // with the string at index 1.
            if (Object* item = convert(plist_array_get_item(node, i), depth + 1)) array->addObject(item);
        }
        return array;
    }
    case PLIST_DICT: {
        Dictionary* dict = Dictionary::create();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (it == nullptr) return dict;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // Each step allocates a copy of the key, which both ways out of the loop body must
            // free; the value stays part of the tree. A null value marks the end.
            plist_dict_next_item(node, it, &key, &value);
            if (value == nullptr) {
                std::free(key);
                break;
            }
            if (key != nullptr) {
                if (Object* item = convert(value, depth + 1)) dict->setObject(item, key);
            }
            std::free(key);
        }
        std::free(it);
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

Object* PropertyList::objectFromData(const std::string& bytes) {
    // libplist takes a 32-bit length, so a larger buffer would be cut short by the cast below.
    if (bytes.empty() || bytes.size() > UINT32_MAX) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (root == nullptr) return nullptr;
    Object* result = convert(root, 0);
    plist_free(root);
    return result;
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& path) {
    const auto bytes = FileUtils::getInstance()->getStringFromFile(path);
    if (!bytes) return nullptr;
    return objectCast<Dictionary>(objectFromData(*bytes));
}

} // namespace engine
