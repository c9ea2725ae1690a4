/*
 * Checks a JSON tree type from both ends: how numbers, strings and containers are written as text,
 * and what parse makes of text, good or bad. Some tests build a tree with the make functions,
 * append and addMember and compare the printed text exactly; others parse a literal and walk the
 * children by index. One test joins the two by parsing back what it printed. Refused text shows up
 * as a node of kind Null.
 */
#include "engine/data/JsonNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using engine::JsonNode;
using Kind = JsonNode::Kind;

namespace {

// appendNumber adds to the string it is given, so starting from an empty one leaves just the text
// of this number.
std::string numberText(double value) {
    std::string out;
    JsonNode::appendNumber(out, value);
    return out;
}

// Gives arrays within arrays with nothing in the innermost: nested(2) is "[[]]".
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

} // namespace

TEST(JsonNode, NumberTextFollowsTheIntegerOrSixDecimalsRule) {
    struct Case {
        double value;
        const char* text;
    };
    // The integer rule wins over the decimals: 2.000001 would fit in six of them, yet gives "2".
    // Trailing zeros are dropped, so 0.1f, which widens to about 0.100000001, rounds to 0.100000
    // and prints as "0.1". The error of 631.13f is larger, about 0.000005, and so survives as the
    // sixth decimal.
    const Case cases[] = {
        {static_cast<double>(0.1f), "0.1"},   // the float widened, not 0.100000001490116
        {2.0, "2"},
        {2.000001, "2"},                       // within 0.00001 of its integer part
        {72.25, "72.25"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {-7, "-7"},
        {-0.000001, "0"},                      // never "-0"
        {0.00001, "0.00001"},                  // exactly the limit is not integral
        {0.0000123, "0.000012"},               // six decimals at most
        {1.9999999, "2"},                      // rounding 1.999999|9 up leaves no decimals
        {static_cast<double>(631.13f), "631.130005"},
        {16777216, "16777216"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},       // beyond 64-bit integers: still plain digits
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << "value " << c.value;
}

TEST(JsonNode, PrintsCompactAndFormattedForms) {
    // One element of each kind, with an empty object and an empty array among them, because empty
    // containers print differently from filled ones.
    JsonNode inner = JsonNode::makeArray();
    inner.append(JsonNode::makeBoolean(true));
    inner.append(JsonNode::makeString("x"));
    inner.append(JsonNode::makeNumber(2.5));
    inner.append(JsonNode::makeObject());
    inner.append(JsonNode::makeArray());
    inner.append(JsonNode::makeNull());
    JsonNode root = JsonNode::makeObject();
    root.addMember("a", JsonNode::makeNumber(1));
    // inner is moved into the tree, so it has to be complete by now; the same goes for child
    // below.
    root.addMember("b", std::move(inner));
    JsonNode child = JsonNode::makeObject();
    child.addMember("c", JsonNode::makeBoolean(false));
    root.addMember("d", std::move(child));

    EXPECT_EQ(root.print(false), R"({"a":1,"b":[true,"x",2.5,{},[],null],"d":{"c":false}})");
    // Each level adds one tab, the colon has a space on both sides, empty containers stay on one
    // line, and no newline follows the last brace.
    EXPECT_EQ(root.print(true),
              "{\n"
              "\t\"a\" : 1,\n"
              "\t\"b\" : [\n"
              "\t\ttrue,\n"
              "\t\t\"x\",\n"
              "\t\t2.5,\n"
              "\t\t{},\n"
              "\t\t[],\n"
              "\t\tnull\n"
              "\t],\n"
              "\t\"d\" : {\n"
              "\t\t\"c\" : false\n"
              "\t}\n"
              "}");
    EXPECT_EQ(JsonNode::makeArray().print(true), "[]");
    EXPECT_EQ(JsonNode::makeObject().print(true), "{}");
}

TEST(JsonNode, StringsAreEscapedAndUtf8KeptAsIs) {
    // The zero byte is added as a char of its own, since a string built from a plain literal would
    // end at it.
    const std::string tricky = std::string("q\"b\\s/\b\f\n\r\t\x01\x1f") + '\0' + "\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x90\x9e";
    std::string quoted;
    JsonNode::appendQuoted(quoted, tricky);
    EXPECT_EQ(quoted, "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\\u0000\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x90\x9e\"");

    JsonNode root = JsonNode::makeObject();
    // The same text serves as name and as value, so both have to survive the round trip.
    root.addMember(tricky, JsonNode::makeString(tricky));
    for (bool formatted : {false, true}) {
        const JsonNode back = JsonNode::parse(root.print(formatted));
        // These two stop the test on failure, because indexing the first child below needs it to
        // exist.
        ASSERT_EQ(back.getKind(), Kind::Object);
        ASSERT_EQ(back.getChildCount(), 1u);
        EXPECT_EQ(back.getChildren()[0].getName(), tricky);
        EXPECT_EQ(back.getChildren()[0].getString(), tricky);
    }
    // Escapes in the text decode, surrogate pairs included.
    EXPECT_EQ(JsonNode::parse(R"("\u00e9\ud83d\udc1e\/")").getString(), "\xc3\xa9\xf0\x9f\x90\x9e/");
}

TEST(JsonNode, ParseKeepsKindsOrderNamesAndRepeatedMembers) {
    // The name "z" comes twice with different kinds: both members must stay, in text order, where
    // a map would keep one.
    const JsonNode root = JsonNode::parse(R"( {"z": 1.5, "a": [null, true, false, "s", -3], "z": {}} )");
    ASSERT_EQ(root.getKind(), Kind::Object);
    const auto& members = root.getChildren();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].getName(), "z");
    EXPECT_EQ(members[0].getKind(), Kind::Number);
    EXPECT_DOUBLE_EQ(members[0].getNumber(), 1.5);
    EXPECT_EQ(members[1].getName(), "a");
    EXPECT_EQ(members[2].getName(), "z");
    EXPECT_EQ(members[2].getKind(), Kind::Object);

    const auto& elements = members[1].getChildren();
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].getKind(), Kind::Null);
    EXPECT_EQ(elements[1].getKind(), Kind::Boolean);
    EXPECT_TRUE(elements[1].getBoolean());
    EXPECT_FALSE(elements[2].getBoolean());
    EXPECT_EQ(elements[3].getString(), "s");
    EXPECT_EQ(elements[4].getNumber(), -3);
    EXPECT_TRUE(elements[4].getName().empty());

    // This is 2 to the power 64, one more than an unsigned 64-bit integer holds. A double holds it
    // exactly, so plain equality works.
    EXPECT_EQ(JsonNode::parse("18446744073709551616").getNumber(), 18446744073709551616.0);
}

TEST(JsonNode, InvalidTextParsesToNull) {
    // Elements are std::string, not char pointers, so that the two texts with a zero byte keep
    // their full lengths of 7 and 5.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "[1,]",
        R"({"a":1,})",
        "1 2",
        "nul",
        "NaN",
        "1e400",
        "// comment\n1",
        "'single'",
        "\"tab\there\"",
        std::string("[1]\0[2]", 7),   // a raw zero byte ends nothing
        std::string("\"a\0b\"", 5),
        nested(513),                  // deeper than the reader allows
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(JsonNode::parse(text).getKind(), Kind::Null) << "text: " << text.substr(0, 40);
    }
    // With 513 refused above, this pins the limit at exactly 512 levels. The next line shows that
    // valid "null" gives the same kind as refused text, so the kind alone cannot tell them apart.
    EXPECT_EQ(JsonNode::parse(nested(512)).getKind(), Kind::Array);
    EXPECT_EQ(JsonNode::parse("null").getKind(), Kind::Null);
}

TEST(JsonNode, BuildingIgnoresChildrenOnScalarsAndNamesInArrays) {
    JsonNode scalar = JsonNode::makeNumber(1);
    scalar.append(JsonNode::makeNumber(2));
    scalar.addMember("x", JsonNode::makeNumber(3));
    // Neither call above fails loudly; the number just stays without children.
    EXPECT_EQ(scalar.getChildCount(), 0u);

    JsonNode array = JsonNode::makeArray();
    array.addMember("x", JsonNode::makeNumber(3)); // arrays have no members
    EXPECT_EQ(array.print(false), "[]");
}
