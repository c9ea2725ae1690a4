/*
 * Joins, cuts and splits paths held in boxed strings and hands regular expressions to the Java
 * host. The joins share one helper; the cuts and the split search the existing text and copy only
 * the piece they box. Separators differ by method: deleting the last component knows "/" alone,
 * while taking the last component and splitting also accept "\".
 */
#include "kit/coding/wrString.h"

#include "engine/platform/JniHelper.h"

#include <string>
#include <string_view>

namespace wrenlib {

namespace {

// The view points into the boxed string's own bytes, so it must not outlive s.
std::string_view textOf(const engine::String* s) { return s != nullptr ? std::string_view(s->getString()) : std::string_view(); }

// Nothing around the separator is trimmed or checked: "dir/" and "a" joined with "/" give
// "dir//a".
engine::String* joined(const engine::String* a, std::string_view separator, const engine::String* b) {
    std::string text(textOf(a));
    text += separator;
    text += textOf(b);
    return engine::String::create(text);
}

// JNI class names are written with slashes instead of dots.
constexpr const char* kExtrasHelper = "com/wrenlib/wrExtrasHelper";

} // namespace

engine::String* wrString::getStringByAppendingString(const engine::String* a, const engine::String* b) {
    return joined(a, "", b);
}

engine::String* wrString::getStringByAppendingPathComponent(const engine::String* a, const engine::String* b) {
    return joined(a, "/", b);
}

engine::String* wrString::getStringByAppendingPathExtension(const engine::String* a, const engine::String* b) {
    return joined(a, ".", b);
}

engine::String* wrString::getStringByDeletingLastPathComponent(const engine::String* s) {
    const std::string_view text = textOf(s);
    const std::size_t slash = text.rfind('/');
    // "a/b/" gives "a/b", and "/x" gives the empty text because the slash is at 0.
    return engine::String::create(slash == std::string_view::npos ? std::string_view() : text.substr(0, slash));
}

engine::String* wrString::getStringByDeletingPathExtension(const engine::String* s) {
    const std::string_view text = textOf(s);
    const std::size_t dot = text.rfind('.');
    // The dot may sit in a directory name: "v1.2/readme" becomes "v1", while "a.tar.gz" becomes
    // "a.tar".
    return engine::String::create(dot == std::string_view::npos ? text : text.substr(0, dot));
}

engine::String* wrString::getLastPathComponent(engine::String* s) {
    if (s == nullptr) return nullptr;
    const std::size_t separator = s->getString().find_last_of("/\\");
    // The caller gets its own object back here, which is why the parameter is not const.
    if (separator == std::string::npos) return s;
    return engine::String::create(std::string_view(s->getString()).substr(separator + 1));
}

engine::String* wrString::getPathExtension(engine::String* s) {
    if (s == nullptr) return nullptr;
    const std::size_t dot = s->getString().rfind('.');
    if (dot == std::string::npos) return s;
    return engine::String::create(std::string_view(s->getString()).substr(dot + 1));
}

engine::Array* wrString::getPathComponents(const engine::String* s) {
    engine::Array* pieces = engine::Array::create();
    const std::string_view text = textOf(s);
    std::size_t start = 0;
    // "/a//b/" gives "", "a", "", "b": each separator closes the piece begun at start, even an
    // empty one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' || text[i] == '\\') {
            pieces->addObject(engine::String::create(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // After a trailing separator start equals the size, so no empty last piece is added.
    if (start < text.size()) pieces->addObject(engine::String::create(text.substr(start)));
    return pieces;
}

engine::String* wrString::getPathWithComponents(const engine::Array* components) {
    std::string text;
    // A flag is used because testing text for emptiness would lose a leading empty piece: "" and
    // "a" must give "/a".
    bool first = true;
    if (components != nullptr) {
        for (engine::Object* item : *components) {
            const auto* piece = engine::objectCast<engine::String>(item);
            if (piece == nullptr) continue;
            if (!first) text += '/';
            text += piece->getString();
            first = false;
        }
    }
    return engine::String::create(text);
}

bool wrString::validateWithRegularExpression(const engine::String* text, const engine::String* pattern) {
    // The signature, two Java strings in and a boolean out, has to match the static Java method
    // exactly.
    return engine::JniHelper::callStaticBooleanMethod(kExtrasHelper, "validateWithRegularExpression",
                                                      "(Ljava/lang/String;Ljava/lang/String;)Z", text, pattern);
}

bool wrString::validateWithRegularExpression(const char* text, const char* pattern) {
    return engine::JniHelper::callStaticBooleanMethod(kExtrasHelper, "validateWithRegularExpression",
                                                      "(Ljava/lang/String;Ljava/lang/String;)Z", text, pattern);
}

} // namespace wrenlib
