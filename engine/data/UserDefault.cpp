#include "engine/data/UserDefault.h"

#include "engine/base/Utf8.h"
#include "engine/data/FileUtils.h"
#include "engine/data/JsonNode.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

std::unique_ptr<UserDefault> UserDefault::s_instance;

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        s_instance.reset(new UserDefault());
        s_instance->load();
    }
    return s_instance.get();
}

void UserDefault::destroyInstance() { s_instance.reset(); }

UserDefault::UserDefault() : m_path(FileUtils::getInstance()->getWritablePath() + "UserDefault.json") {}

// The file is one JSON object of booleans, numbers and strings. A whole number that fits an int
// reads back as an integer, any other number as a float; since the getters convert between the
// two, that gives the same answers as before the restart. A file that does not parse is ignored:
// the store starts empty and the next flush replaces it.
void UserDefault::load() {
    // Opening the store clears what saves that died before their rename left beside it.
    FileUtils::getInstance()->removeInterruptedWrites(m_path);
    const std::optional<std::string> text = FileUtils::getInstance()->getStringFromFile(m_path);
    if (!text) return;
    const JsonNode root = JsonNode::parse(*text);
    if (root.getKind() != JsonNode::Kind::Object) return;
    for (const JsonNode& member : root.getChildren()) {
        switch (member.getKind()) {
        case JsonNode::Kind::Boolean:
            m_values[member.getName()] = member.getBoolean();
            break;
        case JsonNode::Kind::Number: {
            const double d = member.getNumber();
            if (d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0) {
                m_values[member.getName()] = static_cast<int>(d);
            } else if (std::fabs(d) <= 3.4028234663852886e38) {
                m_values[member.getName()] = static_cast<float>(d);
            }
            break;
        }
        case JsonNode::Kind::String:
            m_values[member.getName()] = member.getString();
            break;
        default:
            break;
        }
    }
}

const UserDefault::Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::set(const char* key, Value value) {
    if (!key || !Utf8::isValid(key)) return;
    // The file is UTF-8 JSON; a text that is no UTF-8 would make the whole file unreadable.
    if (const std::string* text = std::get_if<std::string>(&value); text && !Utf8::isValid(*text)) return;
    m_values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* v = find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const float* f = std::get_if<float>(v)) {
        // Out of range (or NaN) has no integer value.
        if (*f > -2147483648.0f && *f < 2147483648.0f) return static_cast<int>(*f);
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, value); }

bool UserDefault::flush() {
    std::string text = "{";
    for (const auto& [key, value] : m_values) {
        if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
            continue; // JSON has no infinities or NaN
        }
        if (text.size() > 1) text += ',';
        JsonNode::appendQuoted(text, key);
        text += ':';
        char buffer[64];
        if (const bool* b = std::get_if<bool>(&value)) {
            text += *b ? "true" : "false";
        } else if (const int* i = std::get_if<int>(&value)) {
            text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *i).ptr);
        } else if (const float* f = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float, independent of the C locale.
            text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *f).ptr);
        } else {
            JsonNode::appendQuoted(text, std::get<std::string>(value));
        }
    }
    text += '}';
    return FileUtils::getInstance()->writeFileAtomically(m_path, text);
}

} // namespace engine
