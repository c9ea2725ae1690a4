#include "engine/data/JsonReader.h"

#include "engine/base/Utf8.h"

#include <rapidjson/reader.h>

#include <cstdint>
#include <string>

namespace engine {

namespace {

// Forwards RapidJSON's events to our handler and keeps the nesting depth in bounds.
//
// The whole text was checked as UTF-8 before the parse, and raw bytes reach strings and names
// unchanged; only unescaping can make text that is no UTF-8 (an escaped lone low surrogate
// becomes the bytes of a surrogate; the reader itself refuses a lone high one). So only strings
// that held escapes are checked again. The parse is in place: a string's unescaped text starts
// where its raw text started in the original, and it held no escape exactly when the original has
// its closing quote right after the unescaped length (a quote there that is not the closing one
// is an escaped quote, with its backslash just before).
class Adapter {
public:
    // `original`: the text as given; `parsed`: the copy the parse works in.
    Adapter(JsonReader::Handler& handler, std::string_view original, const char* parsed)
        : m_handler(handler), m_original(original), m_parsed(parsed) {}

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
    bool isValidText(const char* s, std::size_t n) const {
        const std::size_t end = static_cast<std::size_t>(s - m_parsed) + n;
        const bool unescaped =
            end < m_original.size() && m_original[end] == '"' && (n == 0 || m_original[end - 1] != '\\');
        return unescaped || Utf8::isValid({s, n});
    }

    bool enter() { return ++m_depth <= JsonReader::kMaxDepth; }

    JsonReader::Handler& m_handler;
    std::string_view m_original;
    const char* m_parsed;
    unsigned m_depth = 0;
};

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
    Adapter adapter(handler, text, lease.buffer().data());
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, adapter).IsError()) return false;
    // RapidJSON takes a zero byte for the end of the input. A raw zero byte is never valid JSON:
    // in a string it is an error already, and anywhere else the parse stopped there, short of the
    // end of the text.
    return stream.Tell() == text.size();
}

} // namespace engine
