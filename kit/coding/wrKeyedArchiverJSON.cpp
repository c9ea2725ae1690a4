#include "kit/coding/wrKeyedArchiverJSON.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Utf8.h"
#include "engine/data/FileUtils.h"
#include "engine/data/JsonReader.h"
#include "kit/coding/wrCoder.h"
#include "kit/coding/wrCodingProtocol.h"
#include "kit/coding/wrKeyedArchiverDelegate.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace wrenlib {

using engine::Array;
using engine::Dictionary;
using engine::JsonNode;
using engine::JsonReader;
using engine::Object;
using engine::objectCast;

namespace {

constexpr std::string_view kMetadataKey = "__metadata";

// The reader's double as the archive's single-precision number. Magnitudes beyond float's range
// saturate to the largest finite float of the same sign: they stay numbers, so what is read can
// be written and read again (the text form has no infinities).
float narrow(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest) return std::numeric_limits<float>::max();
    if (value < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// The value the writer hands to the JSON printer for a float. The printer writes a number within
// 0.00001 of its integer part as that integer and any other with six decimals; a float just past
// that distance can print as n.00001 and read back as a float just short of it, which would then
// print as n. Such a float is written as the integer at once, so that every written text reads
// back to floats that write the very same text.
double printedValue(float value) {
    const double v = static_cast<double>(value);
    const double whole = std::trunc(v);
    const double distance = std::fabs(v - whole);
    if (distance < 0.00001 || distance > 0.000011) return v;
    char buffer[400];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6).ptr;
    double printed = 0;
    std::from_chars(buffer, end, printed);
    const double readBack = static_cast<double>(narrow(printed));
    return std::fabs(readBack - whole) < 0.00001 ? whole : v;
}

// True when every string and member name of the tree is valid UTF-8, so the text reads back.
bool hasValidText(const JsonNode& node) {
    if (!engine::Utf8::isValid(node.getName())) return false;
    if (node.getKind() == JsonNode::Kind::String) return engine::Utf8::isValid(node.getString());
    for (const JsonNode& child : node.getChildren()) {
        if (!hasValidText(child)) return false;
    }
    return true;
}

// The first decoding pass straight from the reader's events: the same objects that
// getObjectWithNode makes from a parsed tree, without building the tree in between. Values wait on
// a shared stack until their container closes; the container is then made with room for all of
// them: an array takes them in text order, a dictionary sets them in text order so that a repeated
// name keeps the last value. A failed parse frees everything built so far.
class ObjectBuilder final : public JsonReader::Handler {
public:
    ObjectBuilder() = default;
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;
    ~ObjectBuilder() {
        for (const Value& value : m_values) value.value->release();
        if (m_root) m_root->release();
    }

    // The root with its reference (null for a JSON null root).
    Object* takeRoot() { return std::exchange(m_root, nullptr); }
    // True when some object in the text has a "__metadata" member.
    bool sawMetadata() const { return m_sawMetadata; }

    bool onNull() override { return true; } // no object: left out of its container
    bool onBool(bool value) override { return add(new engine::Bool(value)); }
    bool onNumber(double value) override { return add(new engine::Float(narrow(value))); }
    bool onString(std::string_view text) override { return add(engine::String::make(text)); }
    bool onKey(std::string_view name) override {
        m_key = name; // valid until the parse ends
        if (name == kMetadataKey) m_sawMetadata = true;
        return true;
    }
    bool onStartObject() override { return open(); }
    bool onEndObject(std::size_t) override {
        const Open object = close();
        auto* dictionary = new Dictionary();
        dictionary->setObjects(m_values.data() + object.firstValue, m_values.size() - object.firstValue);
        for (std::size_t i = object.firstValue; i < m_values.size(); ++i) m_values[i].value->release();
        m_values.resize(object.firstValue);
        return add(dictionary);
    }
    bool onStartArray() override { return open(); }
    bool onEndArray(std::size_t) override {
        const Open array = close();
        auto* made = new Array();
        made->reserve(m_values.size() - array.firstValue);
        for (std::size_t i = array.firstValue; i < m_values.size(); ++i) {
            prefetch(i + kPrefetchDistance);
            made->addObject(m_values[i].value);
            m_values[i].value->release();
        }
        m_values.resize(array.firstValue);
        return add(made);
    }

private:
    struct Open {
        std::size_t firstValue; // the container's first value in m_values
        std::string_view name;  // the member name the container gets in its parent
    };
    // A value with a reference; in an object, with its member name.
    using Value = Dictionary::Member;

    // The elements of a large array were made long before it closes and are no longer in the
    // cache: each one is fetched a few steps before it is needed.
    static constexpr std::size_t kPrefetchDistance = 8;
    void prefetch(std::size_t i) const {
        if (i < m_values.size()) __builtin_prefetch(m_values[i].value, 1);
    }

    bool open() {
        m_open.push_back({m_values.size(), m_key});
        return true;
    }
    Open close() {
        const Open container = m_open.back();
        m_open.pop_back();
        m_key = container.name;
        return container;
    }
    // Takes over the new object's reference.
    bool add(Object* object) {
        if (m_open.empty()) {
            m_root = object;
        } else {
            m_values.push_back({m_key, object});
        }
        return true;
    }

    Object* m_root = nullptr;
    std::vector<Open> m_open;
    std::vector<Value> m_values; // values of the open containers, innermost last
    std::string_view m_key;      // the name of the member whose value comes next
    bool m_sawMetadata = false;
};

} // namespace

wrKeyedArchiverJSON* wrKeyedArchiverJSON::create() {
    auto* archiver = new wrKeyedArchiverJSON();
    if (!archiver->init()) {
        delete archiver;
        return nullptr;
    }
    archiver->autorelease();
    return archiver;
}

engine::String* wrKeyedArchiverJSON::archivedDataWithRootObject(Object* root, bool formatted) {
    if (!root || objectCast<engine::String>(root) || objectCast<engine::Float>(root) || objectCast<engine::Bool>(root)) {
        return nullptr;
    }
    if (!objectCast<Array>(root) && !objectCast<Dictionary>(root) && !dynamic_cast<wrCodingProtocol*>(root)) {
        return nullptr;
    }
    std::optional<JsonNode> tree = getNodeWithObject(root);
    // Text that is no UTF-8 would give a file the reader refuses: no text at all, so a file write
    // fails and leaves the old file.
    if (!tree || !hasValidText(*tree)) return nullptr;
    return engine::String::create(tree->print(formatted));
}

bool wrKeyedArchiverJSON::archiveRootObjectToFile(Object* root, const char* path, bool formatted) {
    if (!path || !*path) return false;
    engine::String* text = archivedDataWithRootObject(root, formatted);
    if (!text) return false;
    // Written to a temporary file and renamed over the target: the old file survives any failure
    // (full disk, missing directory) instead of being truncated first.
    return engine::FileUtils::getInstance()->writeFileAtomically(path, text->getString());
}

Object* wrKeyedArchiverJSON::unarchiveObjectWithData(wrKeyedArchiverDelegate* delegate, engine::String* text) {
    if (!text) return nullptr;
    return unarchiveText(delegate, text->getString());
}

Object* wrKeyedArchiverJSON::unarchiveObjectWithFile(wrKeyedArchiverDelegate* delegate, const char* path) {
    if (!path || !*path) return nullptr;
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (!text) return nullptr;
    return unarchiveText(delegate, *text);
}

Object* wrKeyedArchiverJSON::unarchiveText(wrKeyedArchiverDelegate* delegate, std::string_view text) {
    if (text.empty()) return nullptr;
    // First pass: text to plain objects (what getObjectWithNode gives for the parsed tree).
    ObjectBuilder builder;
    if (!JsonReader::parse(text, builder)) return nullptr;
    Object* plain = builder.takeRoot();
    if (!plain) return nullptr;
    plain->autorelease();
    // Second pass. Without "__metadata" anywhere it would only copy every container into a fresh
    // one; nobody else has seen the first pass's containers, so they are the result as they are.
    if (!builder.sawMetadata()) return plain;
    return decodeObject(delegate, plain);
}

std::optional<JsonNode> wrKeyedArchiverJSON::getNodeWithObject(Object* object, unsigned depth) {
    if (!object) return std::nullopt;
    if (const auto* s = objectCast<engine::String>(object)) return JsonNode::makeString(s->getString());
    if (const auto* b = objectCast<engine::Bool>(object)) return JsonNode::makeBoolean(b->getValue());
    if (const auto* f = objectCast<engine::Float>(object)) {
        // Infinities saturate as on reading; NaN is no number at all and is left out.
        const float value = f->getValue();
        if (std::isnan(value)) return std::nullopt;
        return JsonNode::makeNumber(printedValue(narrow(static_cast<double>(value))));
    }
    if (auto* array = objectCast<Array>(object)) return getNodeWithArray(array, depth);
    if (auto* dictionary = objectCast<Dictionary>(object)) return getNodeWithDictionary(dictionary, depth);
    if (auto* coding = dynamic_cast<wrCodingProtocol*>(object)) {
        wrCoder* coder = wrCoder::create();
        coder->encodeObjectForKey(coding->getMetadata(), kMetadataKey.data());
        coding->encodeWithCoder(coder);
        return getNodeWithDictionary(coder->getData(), depth);
    }
    return std::nullopt;
}

std::optional<JsonNode> wrKeyedArchiverJSON::getNodeWithDictionary(Dictionary* dictionary, unsigned depth) {
    if (!dictionary || depth >= JsonReader::kMaxDepth) return std::nullopt;
    JsonNode node = JsonNode::makeObject();
    node.reserve(dictionary->count());
    for (const Dictionary::Entry& entry : *dictionary) {
        std::optional<JsonNode> value = getNodeWithObject(entry.value, depth + 1);
        if (!value) continue;
        if (dictionary->keyType() == Dictionary::KeyType::Integer) {
            node.addMember(std::to_string(entry.integerKey), std::move(*value));
        } else {
            node.addMember(entry.stringKey, std::move(*value));
        }
    }
    return node;
}

std::optional<JsonNode> wrKeyedArchiverJSON::getNodeWithArray(Array* array, unsigned depth) {
    if (!array || depth >= JsonReader::kMaxDepth) return std::nullopt;
    JsonNode node = JsonNode::makeArray();
    node.reserve(array->count());
    for (Object* element : *array) {
        std::optional<JsonNode> value = getNodeWithObject(element, depth + 1);
        if (value) node.append(std::move(*value));
    }
    return node;
}

Object* wrKeyedArchiverJSON::getObjectWithNode(const JsonNode& node) {
    switch (node.getKind()) {
    case JsonNode::Kind::Null:
        return nullptr;
    case JsonNode::Kind::String:
        return engine::String::create(node.getString());
    case JsonNode::Kind::Number:
        return engine::Float::create(narrow(node.getNumber()));
    case JsonNode::Kind::Boolean:
        return engine::Bool::create(node.getBoolean());
    case JsonNode::Kind::Array: {
        Array* array = Array::createWithCapacity(node.getChildCount());
        for (const JsonNode& child : node.getChildren()) array->addObject(getObjectWithNode(child));
        return array;
    }
    case JsonNode::Kind::Object: {
        Dictionary* dictionary = Dictionary::create();
        dictionary->reserve(node.getChildCount());
        // A null member is left out: it neither adds a key nor replaces an earlier value.
        for (const JsonNode& child : node.getChildren()) {
            if (Object* value = getObjectWithNode(child)) dictionary->setObject(value, child.getName());
        }
        return dictionary;
    }
    }
    return nullptr;
}

Object* wrKeyedArchiverJSON::decodeObject(wrKeyedArchiverDelegate* delegate, Object* object, unsigned depth) {
    if (!object) return nullptr;
    if (auto* array = objectCast<Array>(object)) return decodeArray(delegate, array, depth);
    auto* dictionary = objectCast<Dictionary>(object);
    if (!dictionary) return object; // leaf values are shared
    Dictionary* decoded = decodeDictionary(delegate, dictionary, depth);
    Object* metadata = dictionary->keyType() == Dictionary::KeyType::String ? dictionary->objectForKey(kMetadataKey) : nullptr;
    if (!decoded || !metadata || !delegate) return decoded;
    Object* created = delegate->createObjectForMetadata(metadata);
    auto* coding = dynamic_cast<wrCodingProtocol*>(created);
    if (!coding) return decoded;
    coding->decodeWithCoder(wrCoder::create(decoded));
    return created;
}

Dictionary* wrKeyedArchiverJSON::decodeDictionary(wrKeyedArchiverDelegate* delegate, Dictionary* dictionary,
                                                  unsigned depth) {
    if (!dictionary || depth >= JsonReader::kMaxDepth) return nullptr;
    Dictionary* decoded = Dictionary::create();
    decoded->reserve(dictionary->count());
    for (const Dictionary::Entry& entry : *dictionary) {
        Object* value = decodeObject(delegate, entry.value, depth + 1);
        if (!value) continue;
        if (dictionary->keyType() == Dictionary::KeyType::Integer) {
            decoded->setObject(value, entry.integerKey);
        } else {
            decoded->setObject(value, entry.stringKey);
        }
    }
    return decoded;
}

Array* wrKeyedArchiverJSON::decodeArray(wrKeyedArchiverDelegate* delegate, Array* array, unsigned depth) {
    if (!array || depth >= JsonReader::kMaxDepth) return nullptr;
    Array* decoded = Array::createWithCapacity(array->count());
    for (Object* element : *array) decoded->addObject(decodeObject(delegate, element, depth + 1));
    return decoded;
}

} // namespace wrenlib
