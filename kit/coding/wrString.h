#pragma once

#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace wrenlib {

// Operations on boxed strings: joining and splitting paths, extensions, and the host's regular
// expressions. Results are new autoreleased strings unless said otherwise; a null argument counts
// as the empty text.
class wrString {
public:
    // a followed by b.
    static engine::String* getStringByAppendingString(const engine::String* a, const engine::String* b);
    // a, "/", b: always exactly one "/" inserted, even when a is empty or ends with "/".
    static engine::String* getStringByAppendingPathComponent(const engine::String* a, const engine::String* b);
    // a, ".", b.
    static engine::String* getStringByAppendingPathExtension(const engine::String* a, const engine::String* b);
    // The text before the last "/" (only "/" separates here); the empty text when there is none.
    static engine::String* getStringByDeletingLastPathComponent(const engine::String* s);
    // The text before the last "."; the same text when there is none.
    static engine::String* getStringByDeletingPathExtension(const engine::String* s);
    // The text after the last "/" or "\"; s itself (the same object) when it has neither.
    static engine::String* getLastPathComponent(engine::String* s);
    // The text after the last "." anywhere in s (a dot in a directory name counts too); s itself
    // when it has none.
    static engine::String* getPathExtension(engine::String* s);
    // The pieces between the separators "/" and "\", in order: a separator at the start or two in
    // a row give an empty piece, one at the end gives none (autoreleased array of boxed strings).
    static engine::Array* getPathComponents(const engine::String* s);
    // The texts of the array's boxed strings joined with "/" (other elements are skipped).
    static engine::String* getPathWithComponents(const engine::Array* components);

    // Whether the whole text matches the regular expression, as the Java host decides (its
    // dialect); false when the host cannot be reached or fails.
    static bool validateWithRegularExpression(const engine::String* text, const engine::String* pattern);
    static bool validateWithRegularExpression(const char* text, const char* pattern);
};

} // namespace wrenlib
