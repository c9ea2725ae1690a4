#pragma once

#include "engine/base/Object.h"

#include <string>
#include <string_view>

namespace engine {

// Boxed UTF-8 text. Two boxed strings are equal when their texts are equal.
//
// A text longer than std::string's in-place capacity is held in a pooled block of its own and
// copied into a std::string only when getString() first asks for one, so strings that are only
// read through getCString() or getView() (most decoded ones) never make a heap string. That first
// call changes the object: like every engine object, a string is not read by two threads at once.
class String : public Object {
public:
    static String* create(std::string_view text = {});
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

private:
    bool ownsBlock() const { return m_text != m_string.data(); }

    std::size_t m_length;
    const char* m_text;           // m_string's text, or a block of its own for long texts
    mutable std::string m_string; // short texts; long ones once getString() has been asked
};

} // namespace engine
