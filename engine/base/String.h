#pragma once

#include "engine/base/Object.h"

#include <new>
#include <string>
#include <string_view>

namespace engine {

// Boxed UTF-8 text. Two boxed strings are equal when their texts are equal.
//
// A text longer than std::string's in-place capacity is held right after the object in the same
// block (or, for `new String(text)`, in a block of its own) and copied into a std::string only
// when getString() first asks for one, so strings that are only read through getCString() or
// getView() (most decoded ones) never make a heap string. That first call changes the object:
// like every engine object, a string is not read by two threads at once.
class String final : public Object {
public:
    static String* create(std::string_view text = {});
    // A new string with one reference owned by the caller, as `new String(text)` gives, with a
    // long text in the object's own block.
    static String* make(std::string_view text);
    // printf-style formatting.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Zero-terminated; valid as long as the string lives.
    const char* getCString() const { return m_text; }
    std::string_view getView() const { return {m_text, m_length}; }
    const std::string& getString() const;
    std::size_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    int compare(const char* text) const { return getView().compare(text ? text : ""); }

    bool isEqual(const Object* other) const override;

    explicit String(std::string_view text);
    ~String() override;

    // Blocks for `new String(text)`; the object's block is freed by the destroying delete, whose
    // size depends on where the text is (the other one frees the block of a failed construction).
    static void* operator new(std::size_t size);
    static void operator delete(String* string, std::destroying_delete_t);
    static void operator delete(void* block, std::size_t size) noexcept;

private:
    struct Trailing {};
    // The text goes right after the object, in memory allocated for both.
    String(std::string_view text, Trailing);

    bool hasTrailingText() const { return m_text == reinterpret_cast<const char*>(this + 1); }
    bool ownsBlock() const { return m_text != m_string.data() && !hasTrailingText(); }

    std::size_t m_length;
    const char* m_text;           // in m_string, right after the object, or in a block of its own
    mutable std::string m_string; // short texts; long ones once getString() has been asked
};

} // namespace engine
