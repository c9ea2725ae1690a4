#include "engine/data/JsonReader.h"

#include "engine/base/Utf8.h"

#include <rapidjson/reader.h>

#include <string>

namespace engine {

namespace {

// Forwards RapidJSON's events to our handler and keeps the nesting depth in bounds.
class Adapter {
public:
    explicit Adapter(JsonReader::Handler& handler) : m_handler(handler) {}

    bool Null() { return m_handler.onNull(); }
    bool Bool(bool b) { return m_handler.onBool(b); }
    bool Int(int i) { return m_handler.onNumber(i); }
    bool Uint(unsigned u) { return m_handler.onNumber(u); }
    bool Int64(int64_t i) { return m_handler.onNumber(static_cast<double>(i)); }
    bool Uint64(uint64_t u) { return m_handler.onNumber(static_cast<double>(u)); }
    bool Double(double d) { return m_handler.onNumber(d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; } // not enabled
    // Strings are checked after unescaping, so raw bytes that are no UTF-8 and escaped lone
    // surrogates (which the reader would encode as surrogate bytes) are both refused, as the
    // reader itself refuses a lone high surrogate.
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return Utf8::isValid({s, n}) && m_handler.onString({s, n});
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return Utf8::isValid({s, n}) && m_handler.onKey({s, n}); }
    bool StartObject() { return enter() && m_handler.onStartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --m_depth;
        return m_handler.onEndObject(n);
    }
    bool StartArray() { return enter() && m_handler.onStartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --m_depth;
        return m_handler.onEndArray(n);
    }

private:
    bool enter() { return ++m_depth <= JsonReader::kMaxDepth; }

    JsonReader::Handler& m_handler;
    unsigned m_depth = 0;
};

} // namespace

bool JsonReader::parse(std::string_view text, Handler& handler) {
    // RapidJSON takes a zero byte for the end of the input; a raw zero byte is never valid JSON,
    // so refuse it here instead of silently ignoring what follows it.
    if (text.empty() || text.find('\0') != std::string_view::npos) return false;
    // In-situ parsing of a private copy: strings are decoded in place, so the reader never needs
    // its internal stack (whose first growth does arithmetic on a null pointer). The recursion
    // depth is bounded by the adapter's depth limit.
    std::string buffer(text);
    rapidjson::InsituStringStream stream(buffer.data());
    rapidjson::Reader reader;
    Adapter adapter(handler);
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, adapter).IsError();
}

} // namespace engine
