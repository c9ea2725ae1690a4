// Self-coding objects through the archive: "__metadata", the delegate and the coder.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/coding/wrCoder.h"
#include "kit/coding/wrCodingProtocol.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrKeyedArchiverDelegate.h"
#include "kit/coding/wrKeyedArchiverJSON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace wrenlib;

namespace {

// A node of a small scene description that codes itself; children may be shapes too.
class Shape : public Object, public wrCodingProtocol {
public:
    // The pool takes over the reference from new, so a pool must be open here, and whoever keeps
    // the object longer must retain it, as the Retained fields below do.
    static Shape* create() {
        auto* s = new Shape();
        s->autorelease();
        return s;
    }
    // This value ends up under "__metadata" in the text. ShapeDelegate compares it with the same
    // literal, so the two must change together.
    Object* getMetadata() override { return String::create("shape"); }
    // The order of these calls is the order of the members in the text, which the first test
    // compares literally. A null child or parts leaves no member behind: the leaf of makeTree is
    // written without either.
    void encodeWithCoder(wrCoderProtocol* coder) override {
        coder->encodeStringForKey(name.c_str(), "name");
        coder->encodeFloatForKey(size, "size");
        coder->encodeBoolForKey(visible, "visible");
        coder->encodeObjectForKey(child, "child");
        coder->encodeObjectForKey(parts, "parts");
    }
    // The defaults "?" and -1 differ from the initial values of name and size, so a key that was
    // not found can be told from a field that was never decoded.
    void decodeWithCoder(wrCoderProtocol* coder) override {
        name = coder->decodeStringForKey("name", "?");
        size = coder->decodeFloatForKey("size", -1);
        visible = coder->decodeBoolForKey("visible", false);
        child = coder->decodeObjectForKey("child", nullptr);
        parts = objectCast<Array>(coder->decodeObjectForKey("parts", nullptr));
        // What the coder sees is the decoded dictionary, "__metadata" included, with nested coded
        // objects already created.
        metadataSeen = objectCast<String>(coder->decodeObjectForKey("__metadata", nullptr)) != nullptr;
        // Noted during decoding, because a look at the finished tree could not tell whether the
        // child was already a Shape at this moment or was put in later.
        childWasShapeWhenDecoded = objectCast<Shape>(child.get()) != nullptr;
    }

    std::string name;
    float size = 0;
    bool visible = false;
    Retained<Object> child;
    Retained<Array> parts;
    bool metadataSeen = false;
    bool childWasShapeWhenDecoded = false;
};

// Stands in for an application's factory: it records every question, then creates an object only
// for the string "shape", and what it creates depends on the answer chosen in the constructor. The
// record grows over the delegate's whole life, so tests that compare it use a new delegate for
// each run.
class ShapeDelegate : public wrKeyedArchiverDelegate {
public:
    enum class Answer { Shape, Nothing, NotCoding };
    explicit ShapeDelegate(Answer answer = Answer::Shape) : m_answer(answer) {}

    Object* createObjectForMetadata(Object* metadata) override {
        auto* name = objectCast<String>(metadata);
        // Recorded before anything is decided, so questions answered with null show up too.
        // Metadata that is not a string gets a marker text instead of a name.
        asked.push_back(name ? name->getString() : "<not a string>");
        lastMetadata = metadata;
        if (!name || name->getString() != "shape") return nullptr;
        switch (m_answer) {
        case Answer::Shape: return Shape::create();
        case Answer::Nothing: return nullptr;
        case Answer::NotCoding: return String::create("not a coding object");
        }
        // Reached only if m_answer holds a value outside the enumerators.
        return nullptr;
    }

    std::vector<std::string> asked;
    Retained<Object> lastMetadata;

private:
    Answer m_answer;
};

Shape* makeTree() {
    Shape* leaf = Shape::create();
    leaf->name = "leaf";
    leaf->size = 0.5f;
    Shape* part = Shape::create();
    part->name = "part";
    Shape* root = Shape::create();
    // The quotes must be escaped in JSON, while the four bytes are one UTF-8 character that is
    // expected to pass through unescaped.
    root->name = "root \"\xf0\x9f\x90\x9e\"";
    root->size = 72.25f;
    root->visible = true;
    root->child = leaf;
    Array* parts = Array::create();
    parts->addObject(part);
    parts->addObject(String::create("plain"));
    root->parts = parts;
    return root;
}

} // namespace

TEST(wrCoding, SelfCodingObjectsAreWrittenWithMetadata) {
    AutoreleasePoolScope pool;
    String* text = wrKeyedArchiver::archivedDataWithRootObject(makeTree(), false);
    ASSERT_NE(text, nullptr);
    // Metadata comes before the members the object encodes itself, at each level. The string in
    // "parts" is no coded object and is written as it is.
    EXPECT_EQ(text->getString(),
              R"({"__metadata":"shape","name":"root \"🐞\"","size":72.25,"visible":true,)"
              R"("child":{"__metadata":"shape","name":"leaf","size":0.5,"visible":false},)"
              R"("parts":[{"__metadata":"shape","name":"part","size":0,"visible":false},"plain"]})");
}

TEST(wrCoding, DelegateRecreatesNestedObjectsInnermostFirst) {
    AutoreleasePoolScope pool;
    for (bool formatted : {false, true}) {
        String* text = wrKeyedArchiver::archivedDataWithRootObject(makeTree(), formatted);
        // Created anew for each form of the text; a shared one would hold six questions after the
        // second pass instead of three.
        ShapeDelegate delegate;
        auto* root = objectCast<Shape>(wrKeyedArchiver::unarchiveObjectWithData(&delegate, text));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, "root \"\xf0\x9f\x90\x9e\"");
        EXPECT_EQ(root->size, 72.25f);
        EXPECT_TRUE(root->visible);
        EXPECT_TRUE(root->metadataSeen);
        // This shows the order: the leaf had been recreated before the root's decodeWithCoder ran.
        // The three equal names in the delegate's record show only how many questions there were.
        EXPECT_TRUE(root->childWasShapeWhenDecoded);
        auto* leaf = objectCast<Shape>(root->child.get());
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->name, "leaf");
        EXPECT_EQ(leaf->size, 0.5f);
        EXPECT_EQ(leaf->child.get(), nullptr);
        ASSERT_NE(root->parts.get(), nullptr);
        ASSERT_EQ(root->parts->count(), 2u);
        auto* part = objectCast<Shape>(root->parts->objectAtIndex(0));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->name, "part");
        // An element without metadata passes through without a question, so only leaf, part and
        // root are counted below.
        EXPECT_TRUE(String::create("plain")->isEqual(root->parts->objectAtIndex(1)));
        // Nested objects are asked for before their container.
        EXPECT_EQ(delegate.asked, (std::vector<std::string>{"shape", "shape", "shape"}));
    }
}

TEST(wrCoding, MetadataWithoutAUsefulDelegateStaysAPlainDictionary) {
    AutoreleasePoolScope pool;
    // The two names take different ways through ShapeDelegate: "other" is turned down by the name
    // check, whatever the answer, while "shape" gets as far as the switch.
    const char* text = R"({"__metadata":"shape","name":"x","child":{"__metadata":"other","n":1}})";
    ShapeDelegate nothing(ShapeDelegate::Answer::Nothing);
    ShapeDelegate notCoding(ShapeDelegate::Answer::NotCoding);
    // No delegate, a null answer and an object that cannot decode itself must all end the same
    // way: the dictionary stays, with "__metadata" as an ordinary member.
    for (wrKeyedArchiverDelegate* delegate : std::vector<wrKeyedArchiverDelegate*>{nullptr, &nothing, &notCoding}) {
        auto* d = objectCast<Dictionary>(wrKeyedArchiver::unarchiveObjectWithData(delegate, String::create(text)));
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(String::create("shape")->isEqual(d->objectForKey("__metadata")));
        EXPECT_TRUE(String::create("x")->isEqual(d->objectForKey("name")));
        auto* child = objectCast<Dictionary>(d->objectForKey("child"));
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(String::create("other")->isEqual(child->objectForKey("__metadata")));
    }
    EXPECT_EQ(nothing.asked, (std::vector<std::string>{"other", "shape"}));
}

TEST(wrCoding, DelegateGetsTheMetadataAsRead) {
    AutoreleasePoolScope pool;
    ShapeDelegate delegate;
    // Here the metadata is itself a dictionary. Neither it nor the outer array has a "__metadata"
    // member, so exactly one question is expected.
    Object* got = wrKeyedArchiver::unarchiveObjectWithData(&delegate, String::create(R"([{"__metadata":{"kind":"shape"}}])"));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"<not a string>"}));
    // The delegate retained what it was given, so the metadata can still be examined after the
    // call.
    auto* metadata = objectCast<Dictionary>(delegate.lastMetadata.get());
    ASSERT_NE(metadata, nullptr);
    EXPECT_TRUE(String::create("shape")->isEqual(metadata->objectForKey("kind")));
}

TEST(wrCoding, SecondPassSharesNoContainerWithItsInput) {
    AutoreleasePoolScope pool;
    String* leaf = String::create("leaf");
    Array* inner = Array::create();
    inner->addObject(leaf);
    Dictionary* input = Dictionary::create();
    input->setObject(inner, "list");
    input->setObject(Float::create(1), "n");

    wrKeyedArchiverJSON* archiver = wrKeyedArchiverJSON::create();
    // Runs the object pass alone, on containers built by hand instead of parsed from text. The
    // result must equal the input while every container in it is a new object, so changing one
    // tree cannot change the other.
    auto* output = objectCast<Dictionary>(archiver->decodeObject(nullptr, input));
    ASSERT_NE(output, nullptr);
    EXPECT_NE(output, input);
    EXPECT_TRUE(output->isEqual(input));
    auto* outInner = objectCast<Array>(output->objectForKey("list"));
    ASSERT_NE(outInner, nullptr);
    EXPECT_NE(outInner, inner);
    EXPECT_EQ(outInner->objectAtIndex(0), leaf); // leaves are shared
    EXPECT_EQ(archiver->decodeObject(nullptr, leaf), leaf);
    EXPECT_EQ(archiver->decodeObject(nullptr, nullptr), nullptr);
}

TEST(wrCoder, EncodesAndDecodesEachKind) {
    AutoreleasePoolScope pool;
    wrCoder* coder = wrCoder::create();
    ASSERT_NE(coder->getData(), nullptr);
    // The calls go through the interface, as they do from an object's encodeWithCoder.
    wrCoderProtocol* face = coder;
    face->encodeStringForKey("text \xc3\xa9", "s");
    face->encodeBoolForKey(true, "b");
    face->encodeFloatForKey(2.5f, "f");
    Array* object = Array::create();
    face->encodeObjectForKey(object, "o");
    EXPECT_STREQ(face->decodeStringForKey("s", "d"), "text \xc3\xa9");
    EXPECT_TRUE(face->decodeBoolForKey("b", false));
    EXPECT_EQ(face->decodeFloatForKey("f", 0), 2.5f);
    EXPECT_EQ(face->decodeObjectForKey("o", nullptr), object);
    // One reference is the one the pool will release, the other belongs to the dictionary.
    EXPECT_EQ(object->retainCount(), 2u); // held by the coder's dictionary

    face->encodeFloatForKey(3, "f"); // replaces
    EXPECT_EQ(face->decodeFloatForKey("f", 0), 3.0f);
    // The keys are s, b, f and o; the second write to "f" added no entry.
    EXPECT_EQ(coder->getData()->count(), 4u);
}

TEST(wrCoder, DecodeGivesTheDefaultWhenMissingOrOfAnotherKind) {
    AutoreleasePoolScope pool;
    Dictionary* data = Dictionary::create();
    data->setObject(String::create("12"), "s");
    data->setObject(Float::create(1), "f");
    data->setObject(Bool::create(true), "b");
    wrCoder* coder = wrCoder::create(data);
    // The coder works on the given dictionary itself and not on a copy, which is why the count of
    // data at the end can show whether anything was stored.
    EXPECT_EQ(coder->getData(), data);
    String* fallback = String::create("fallback");
    // Nothing is converted between kinds: the string "12" does not read as 12, nor the boolean
    // true as 1. Each of these three loops takes a missing key and the two keys that hold other
    // kinds.
    for (const char* key : {"missing", "s", "b"}) EXPECT_EQ(coder->decodeFloatForKey(key, -1), -1.0f) << key;
    for (const char* key : {"missing", "s", "f"}) EXPECT_TRUE(coder->decodeBoolForKey(key, true)) << key;
    for (const char* key : {"missing", "f", "b"}) EXPECT_STREQ(coder->decodeStringForKey(key, "d"), "d") << key;
    EXPECT_EQ(coder->decodeObjectForKey("missing", fallback), fallback);
    EXPECT_EQ(coder->decodeStringForKey("missing", nullptr), nullptr);

    // Null keys and null values store nothing.
    coder->encodeStringForKey(nullptr, "s");
    // The keys used with null values already exist, which shows that a null does not erase: "s" is
    // still "12", "f" is still 1 and the count stays at 3.
    coder->encodeObjectForKey(nullptr, "f");
    coder->encodeFloatForKey(5, nullptr);
    EXPECT_STREQ(coder->decodeStringForKey("s", "d"), "12");
    EXPECT_EQ(coder->decodeFloatForKey("f", 0), 1.0f);
    EXPECT_EQ(coder->decodeFloatForKey(nullptr, 7), 7.0f);
    EXPECT_EQ(data->count(), 3u);
}
