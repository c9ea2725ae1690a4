#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// Small persistent key/value store ("user defaults"): booleans, integers, floats and strings
// under UTF-8 keys. Setters change the values in memory; flush() writes them to
// "UserDefault.json" in the writable directory, replacing the file atomically, so a crash or a
// full disk never leaves a half-written store. The file is read when the instance is first used.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance without writing; the next getInstance() reads the file again (tests,
    // and a way to see exactly what a restart would see).
    static void destroyInstance();

    // Each getter answers the default when nothing is stored under the key or the stored value is
    // of an unrelated kind. Integers and floats convert into each other (floats truncate toward
    // zero). A null key reads as absent and is never stored; so are keys and string values that
    // are not valid UTF-8 (the setter leaves the store as it was), since the file is UTF-8 JSON.
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes every value to the file; false when the file could not be replaced (the old file is
    // then left as it was, and the values stay in memory for a later flush).
    bool flush();

    // The file this instance reads and writes (fixed when the instance is created).
    const std::string& getFilePath() const { return m_path; }

private:
    using Value = std::variant<bool, int, float, std::string>;

    UserDefault();
    void load();
    const Value* find(const char* key) const;
    void set(const char* key, Value value);

    std::string m_path;
    std::map<std::string, Value> m_values;

    static std::unique_ptr<UserDefault> s_instance;
};

} // namespace engine
