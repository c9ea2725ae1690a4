/*
 * Converts between JSON text and trees of nodes in both directions. Parsing feeds the reader's
 * events to a builder, and its root is taken only once the reader has accepted the whole text.
 * Printing walks the tree recursively, every level appending to the same output string, and leaves
 * the text of numbers and strings to two static helpers.
 */
#include "engine/data/JsonNode.h"

#include "engine/data/JsonReader.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Builds a tree from the reader's events: open containers wait on a stack until they close.
class TreeBuilder : public JsonReader::Handler {
public:
    JsonNode takeRoot() { return std::move(m_root); }

    bool onNull() override { return add(JsonNode::makeNull()); }
    bool onBool(bool value) override { return add(JsonNode::makeBoolean(value)); }
    bool onNumber(double value) override { return add(JsonNode::makeNumber(value)); }
    bool onString(std::string_view text) override { return add(JsonNode::makeString(text)); }
    bool onStartObject() override { return open(JsonNode::makeObject()); }
    bool onKey(std::string_view name) override {
        m_key.assign(name);
        return true;
    }
    bool onEndObject(std::size_t) override { return close(); }
    bool onStartArray() override { return open(JsonNode::makeArray()); }
    bool onEndArray(std::size_t) override { return close(); }

private:
    // Takes scalars as they arrive and containers once they have closed. With no container open
    // the value is the root; otherwise it goes into the innermost open one, and the pending key
    // matters only if that is an object.
    bool add(JsonNode value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (m_open.back().getKind() == JsonNode::Kind::Object) {
            m_open.back().addMember(m_key, std::move(value));
        } else {
            m_open.back().append(std::move(value));
        }
        return true;
    }
    // The key must be saved here because members inside the container overwrite it. In
    // {"a":{"b":1}} the inner object saves "a", then "b" becomes the pending key, and closing
    // brings "a" back.
    bool open(JsonNode container) {
        m_open.push_back(std::move(container));
        m_openNames.push_back(m_key);
        return true;
    }
    // The container leaves the stack before it is added, so that the top is its parent by then and
    // not the container itself. Relies on every end event having a matching start.
    bool close() {
        JsonNode done = std::move(m_open.back());
        m_open.pop_back();
        m_key = std::move(m_openNames.back());
        m_openNames.pop_back();
        return add(std::move(done));
    }

    JsonNode m_root;
    std::vector<JsonNode> m_open;
    std::vector<std::string> m_openNames; // the member name each open container will get
    std::string m_key;
};

} // namespace

JsonNode JsonNode::makeString(std::string_view text) {
    JsonNode n;
    n.m_kind = Kind::String;
    n.m_text.assign(text);
    return n;
}

JsonNode JsonNode::makeNumber(double value) {
    JsonNode n;
    n.m_kind = Kind::Number;
    n.m_number = value;
    return n;
}

JsonNode JsonNode::makeBoolean(bool value) {
    JsonNode n;
    n.m_kind = Kind::Boolean;
    // Booleans share the number field as 1 or 0; readers compare it with 0.
    n.m_number = value ? 1 : 0;
    return n;
}

JsonNode JsonNode::makeArray() {
    JsonNode n;
    n.m_kind = Kind::Array;
    return n;
}

JsonNode JsonNode::makeObject() {
    JsonNode n;
    n.m_kind = Kind::Object;
    return n;
}

JsonNode JsonNode::parse(std::string_view text) {
    TreeBuilder builder;
    // Drops whatever was built before the error. The text "null" gives an equal result, so callers
    // cannot tell it from a failed parse.
    if (!JsonReader::parse(text, builder)) return JsonNode();
    return builder.takeRoot();
}

void JsonNode::append(JsonNode element) {
    if (m_kind != Kind::Array) return;
    // A node copied out of an object still carries its member name, which an array element must
    // not have.
    element.m_name.clear();
    m_children.push_back(std::move(element));
}

void JsonNode::addMember(std::string_view name, JsonNode value) {
    if (m_kind != Kind::Object) return;
    value.m_name.assign(name);
    m_children.push_back(std::move(value));
}

std::string JsonNode::print(bool formatted) const {
    std::string out;
    printTo(out, formatted, 0);
    return out;
}

void JsonNode::printTo(std::string& out, bool formatted, unsigned level) const {
    switch (m_kind) {
    case Kind::Null:
        out += "null";
        return;
    case Kind::Boolean:
        out += m_number != 0 ? "true" : "false";
        return;
    case Kind::Number:
        appendNumber(out, m_number);
        return;
    case Kind::String:
        appendQuoted(out, m_text);
        return;
    case Kind::Array:
    case Kind::Object:
        break;
    }
    const bool object = m_kind == Kind::Object;
    out += object ? '{' : '[';
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (i > 0) out += ',';
        if (formatted) {
            out += '\n';
            out.append(level + 1, '\t');
        }
        const JsonNode& child = m_children[i];
        if (object) {
            appendQuoted(out, child.m_name);
            out += formatted ? " : " : ":";
        }
        child.printTo(out, formatted, level + 1);
    }
    if (formatted && !m_children.empty()) {
        out += '\n';
        out.append(level, '\t');
    }
    out += object ? '}' : ']';
}

void JsonNode::appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // std::to_chars ignores the C locale, so a host that sets a decimal comma cannot break the
    // text.
    char buffer[400];
    char* end = buffer;
    const double whole = std::trunc(value);
    if (std::fabs(value - whole) < 0.00001) {
        // Below this bound the value fits a long long, so the cast is defined. It also turns a
        // tiny negative such as -0.000001 into plain 0, without a sign.
        if (std::fabs(whole) < 9.0e18) {
            end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole)).ptr;
        } else {
            // The largest double has 309 digits, which the buffer holds with room for a sign.
            end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr;
        }
    } else {
        // Rounding can still give a whole number: 9.9999999 becomes "10.000000". Stripping zeros
        // stops at the point, so the zero of 10 survives, and then the point goes too.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    out.append(buffer, end);
}

void JsonNode::appendQuoted(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because UTF-8 bytes above 0x7F could be negative as plain char and would then
        // pass for control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the pending run before the escape. For a"b this appends a, the escaped quote
        // follows, and b is left for the append after the loop.
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '\b': out += 'b'; break;
        case '\f': out += 'f'; break;
        case '\n': out += 'n'; break;
        case '\r': out += 'r'; break;
        case '\t': out += 't'; break;
        default:
            out += "u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

} // namespace engine
