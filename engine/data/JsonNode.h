#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A JSON value as a tree: the engine's JSON reader and writer. A node has a kind; string,
// number and boolean nodes hold their value, array and object nodes their children in text (or
// insertion) order, and every child of an object carries its member name. Nodes are plain values:
// copying copies the subtree, and a tree is freed with its root.
class JsonNode {
public:
    enum class Kind { Null, String, Number, Boolean, Array, Object };

    JsonNode() = default; // a null node
    static JsonNode makeNull() { return JsonNode(); }
    static JsonNode makeString(std::string_view text);
    static JsonNode makeNumber(double value);
    static JsonNode makeBoolean(bool value);
    static JsonNode makeArray();
    static JsonNode makeObject();

    // Parses a UTF-8 text. Text that is not valid JSON (see JsonReader for what is accepted)
    // gives a null node.
    static JsonNode parse(std::string_view text);

    Kind getKind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    // The value of a string, number or boolean node; empty, 0 and false for other kinds.
    const std::string& getString() const { return m_text; }
    double getNumber() const { return m_number; }
    bool getBoolean() const { return m_kind == Kind::Boolean && m_number != 0; }

    // The member name of a node that is a child of an object; empty otherwise.
    const std::string& getName() const { return m_name; }

    // The elements of an array or the members of an object, in order; empty for other kinds.
    const std::vector<JsonNode>& getChildren() const { return m_children; }
    std::size_t getChildCount() const { return m_children.size(); }

    // Adds an element at the end of an array node; ignored for other kinds.
    void append(JsonNode element);
    // Adds a member at the end of an object node; ignored for other kinds. Names are kept as
    // given, so a repeated name gives two members, as in text.
    void addMember(std::string_view name, JsonNode value);
    void reserve(std::size_t count) { m_children.reserve(count); }

    // The JSON text of the tree. The compact form has no whitespace between tokens. The
    // formatted form puts every member and element on a line of its own, indented by one tab per
    // nesting level, writes members as `"name" : value` and closes the container on a line
    // indented like its opening line; empty containers stay "[]" and "{}". Neither form ends
    // with a newline.
    std::string print(bool formatted) const;

    // Number text as the writer prints it: within 0.00001 of its integer part (truncated toward
    // zero) it is that integer in plain digits, otherwise fixed-point with six decimals and
    // trailing zeros removed. JSON has no form for infinities and NaN: they print as null.
    static void appendNumber(std::string& out, double value);
    // The string as a quoted JSON string: quotes, backslashes and control characters escaped,
    // every other byte (UTF-8 included) kept as it is.
    static void appendQuoted(std::string& out, std::string_view text);

private:
    void printTo(std::string& out, bool formatted, unsigned level) const;

    Kind m_kind = Kind::Null;
    double m_number = 0;
    std::string m_text;
    std::string m_name;
    std::vector<JsonNode> m_children;
};

} // namespace engine
