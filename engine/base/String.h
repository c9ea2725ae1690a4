#pragma once

#include "engine/base/Object.h"

#include <string>
#include <string_view>

namespace engine {

// Boxed UTF-8 text. Two boxed strings are equal when their texts are equal.
class String : public Object {
public:
    static String* create(std::string_view text = {});
    // printf-style formatting.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return m_text.c_str(); }
    const std::string& getString() const { return m_text; }
    std::size_t length() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    int compare(const char* text) const { return m_text.compare(text ? text : ""); }

    bool isEqual(const Object* other) const override;

    explicit String(std::string text) : m_text(std::move(text)) {}

private:
    std::string m_text;
};

} // namespace engine
