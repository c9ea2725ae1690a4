// libFuzzer target for the keyed archive's decoder (built and run by tools/fuzz-archive.sh).
// Any input must decode to an object or null without crashing, leaking or undefined behaviour;
// whatever decodes to a container must write text that is a fixed point of the archive (decoding
// it and writing again gives the very same text; numbers are written with the archive's own
// rounding, so texts are compared, not the first decode's values), and the engine's JSON tree
// must agree with the archive about which texts are JSON.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/JsonNode.h"
#include "kit/coding/wrCoder.h"
#include "kit/coding/wrCodingProtocol.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrKeyedArchiverDelegate.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A self-coding object that reads every kind of value back, so the delegate path runs on
// whatever the fuzzer puts beside "__metadata".
class Probe : public engine::Object, public wrenlib::wrCodingProtocol {
public:
    engine::Object* getMetadata() override { return engine::String::create("probe"); }
    void encodeWithCoder(wrenlib::wrCoderProtocol* coder) override {
        coder->encodeStringForKey(m_text.c_str(), "text");
        coder->encodeFloatForKey(m_number, "number");
        coder->encodeBoolForKey(m_flag, "flag");
        coder->encodeObjectForKey(m_child, "child");
    }
    void decodeWithCoder(wrenlib::wrCoderProtocol* coder) override {
        m_text = coder->decodeStringForKey("text", "");
        m_number = coder->decodeFloatForKey("number", 0);
        m_flag = coder->decodeBoolForKey("flag", false);
        m_child = coder->decodeObjectForKey("child", nullptr);
    }

private:
    std::string m_text;
    float m_number = 0;
    bool m_flag = false;
    engine::Retained<engine::Object> m_child;
};

class Delegate : public wrenlib::wrKeyedArchiverDelegate {
public:
    engine::Object* createObjectForMetadata(engine::Object* metadata) override {
        auto* name = engine::objectCast<engine::String>(metadata);
        if (!name) return nullptr;
        if (name->getString() == "probe") {
            auto* probe = new Probe();
            probe->autorelease();
            return probe;
        }
        if (name->getString() == "plain") return engine::String::create("not a coding object");
        return nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePoolScope pool;
    Delegate delegate;
    wrenlib::wrKeyedArchiverDelegate* const chosen = size % 2 ? &delegate : nullptr;
    engine::Object* decoded = wrenlib::wrKeyedArchiver::unarchiveObjectWithData(chosen, engine::String::create(text));

    const engine::JsonNode tree = engine::JsonNode::parse(text);
    // The archive gives null exactly for non-JSON text and JSON null (the tree's null root).
    if ((decoded == nullptr) != tree.isNull()) __builtin_trap();

    if (decoded) {
        engine::String* back = wrenlib::wrKeyedArchiver::archivedDataWithRootObject(decoded, size % 3 == 0);
        const bool container = engine::objectCast<engine::Array>(decoded) || engine::objectCast<engine::Dictionary>(decoded) ||
                               dynamic_cast<wrenlib::wrCodingProtocol*>(decoded);
        if ((back != nullptr) != container) __builtin_trap();
        if (back) {
            engine::Object* again = wrenlib::wrKeyedArchiver::unarchiveObjectWithData(chosen, back);
            if (!again) __builtin_trap();
            engine::String* backAgain = wrenlib::wrKeyedArchiver::archivedDataWithRootObject(again, size % 3 == 0);
            if (!backAgain || backAgain->getString() != back->getString()) __builtin_trap();
        }
    }
    const engine::JsonNode::Kind kind = tree.getKind();
    if (kind == engine::JsonNode::Kind::Array || kind == engine::JsonNode::Kind::Object) {
        // The tree prints to JSON that parses again (a bare out-of-range number would print as
        // null, so only containers are checked).
        if (engine::JsonNode::parse(tree.print(size % 5 == 0)).isNull()) __builtin_trap();
    }
    return 0;
}
