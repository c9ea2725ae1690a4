#include "engine/data/JsonReader.h"

#include "engine/base/Utf8.h"

#include <rapidjson/reader.h>

#include <cstdint>
#include <string>

namespace engine {

namespace {

// Forwards RapidJSON's events to our handler and keeps the nesting depth in bounds.
class Adapter {
public:
    // `checkStrings`: whether unescaped strings and names must be checked as UTF-8 again.
    Adapter(JsonReader::Handler& handler, bool checkStrings) : m_handler(handler), m_checkStrings(checkStrings) {}

    bool Null() { return m_handler.onNull(); }
    bool Bool(bool b) { return m_handler.onBool(b); }
    bool Int(int i) { return m_handler.onNumber(i); }
    bool Uint(unsigned u) { return m_handler.onNumber(u); }
    bool Int64(int64_t i) { return m_handler.onNumber(static_cast<double>(i)); }
    bool Uint64(uint64_t u) { return m_handler.onNumber(static_cast<double>(u)); }
    bool Double(double d) { return m_handler.onNumber(d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; } // not enabled
    bool String(const char* s, rapidjson::SizeType n, bool) { return isValidText(s, n) && m_handler.onString({s, n}); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return isValidText(s, n) && m_handler.onKey({s, n}); }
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
    bool isValidText(const char* s, std::size_t n) const { return !m_checkStrings || Utf8::isValid({s, n}); }

    bool enter() { return ++m_depth <= JsonReader::kMaxDepth; }

    JsonReader::Handler& m_handler;
    bool m_checkStrings;
    unsigned m_depth = 0;
};

// True when the text may hold an escaped low surrogate: a backslash, 'u' and a first digit of D
// (an escaped backslash before "ud" counts too, which only costs a check of the strings).
bool mayEscapeSurrogates(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    auto at = [p](std::size_t i) {
        return static_cast<unsigned char>(p[i] == '\\') & static_cast<unsigned char>(p[i + 1] == 'u') &
               static_cast<unsigned char>((p[i + 2] | 0x20) == 'd');
    };
    std::size_t i = 0;
    // Blocks of a fixed size, without early exits, so that the compiler can use vector compares.
    constexpr std::size_t kBlock = 256;
    for (; i + kBlock + 2 <= size; i += kBlock) {
        unsigned char found = 0;
        for (std::size_t k = 0; k < kBlock; ++k) found |= at(i + k);
        if (found) return true;
    }
    for (; i + 2 < size; ++i) {
        if (at(i)) return true;
    }
    return false;
}

// The copy a parse works in. Each thread keeps its buffer for its next parse (up to
// kKeptBufferBytes), so that parsing large texts again and again does not take a large block from
// the heap and give it back each time, which makes the C library merge its free lists and return
// pages to the system only to fault them in again. A parse started from a handler's callback,
// while the thread's buffer is in use, gets one of its own.
class BufferLease {
public:
    BufferLease() : m_kept(!t_kept.inUse) {
        if (m_kept) t_kept.inUse = true;
    }
    ~BufferLease() {
        if (!m_kept) return;
        t_kept.inUse = false;
        if (t_kept.text.capacity() > kKeptBufferBytes) std::string().swap(t_kept.text);
    }
    BufferLease(const BufferLease&) = delete;
    BufferLease& operator=(const BufferLease&) = delete;

    std::string& buffer() { return m_kept ? t_kept.text : m_own; }

private:
    static constexpr std::size_t kKeptBufferBytes = std::size_t{4} << 20;
    struct Kept {
        std::string text;
        bool inUse = false;
    };
    static thread_local Kept t_kept;

    bool m_kept;
    std::string m_own;
};

thread_local BufferLease::Kept BufferLease::t_kept;

} // namespace

bool JsonReader::parse(std::string_view text, Handler& handler) {
    if (text.empty() || !Utf8::isValid(text)) return false;
    // In-situ parsing of a private copy: strings are decoded in place, so the reader never needs
    // its internal stack (whose first growth does arithmetic on a null pointer). The recursion
    // depth is bounded by the adapter's depth limit.
    BufferLease lease;
    lease.buffer().assign(text);
    rapidjson::InsituStringStream stream(lease.buffer().data());
    rapidjson::Reader reader;
    // The whole text is valid UTF-8 and raw bytes reach strings and names unchanged; what
    // unescaping adds is whole characters, except that an escaped lone low surrogate becomes the
    // bytes of a surrogate (the reader itself refuses a lone high one). Only a text that may
    // hold such an escape has its strings checked again.
    Adapter adapter(handler, mayEscapeSurrogates(text));
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, adapter).IsError()) return false;
    // RapidJSON takes a zero byte for the end of the input. A raw zero byte is never valid JSON:
    // in a string it is an error already, and anywhere else the parse stopped there, short of the
    // end of the text.
    return stream.Tell() == text.size();
}

} // namespace engine
