#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Streaming JSON reader: reports the values of a UTF-8 text to a handler in text order, without
// building anything itself. JsonNode::parse builds a tree on top of it; code that turns JSON into
// its own objects can listen directly and skip the tree.
//
// Only standard JSON is accepted (no comments, no trailing commas, exactly one root value), and
// every string and member name must be valid UTF-8 once unescaped: raw bytes that are no UTF-8
// and escaped surrogates that do not form a pair (\ud800 alone as much as \udc00 alone) make the
// whole text invalid. Text
// nested deeper than the depth limit is refused, so hostile input cannot exhaust the stack of
// whatever walks the result recursively.
class JsonReader {
public:
    // Receives the values in text order. Each call returns false to stop the parse (which then
    // fails). Strings and names (unescaped) are borrowed from the reader's buffer and stay valid
    // until parse() returns; they may hold any UTF-8 text, embedded zero bytes included.
    class Handler {
    public:
        virtual bool onNull() = 0;
        virtual bool onBool(bool value) = 0;
        virtual bool onNumber(double value) = 0;
        virtual bool onString(std::string_view text) = 0;
        virtual bool onStartObject() = 0;
        // The name of the member whose value comes next.
        virtual bool onKey(std::string_view name) = 0;
        virtual bool onEndObject(std::size_t memberCount) = 0;
        virtual bool onStartArray() = 0;
        virtual bool onEndArray(std::size_t elementCount) = 0;

    protected:
        ~Handler() = default;
    };

    static constexpr unsigned kMaxDepth = 512;

    // True when the whole text is one valid JSON value nested at most kMaxDepth levels and the
    // handler never stopped the parse. On false the handler may have seen part of the text.
    static bool parse(std::string_view text, Handler& handler);
};

} // namespace engine
