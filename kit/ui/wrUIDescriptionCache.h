#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>

namespace wrenlib {

// The decoded description files of the UI builder, kept from one build to the next so that a
// component instanced a hundred times is decoded once. Every look-up checks the file: a
// description is used again only while its path names the same file (device and inode) with the
// same size, modification time and change time, to the nanosecond; otherwise the file is read
// and decoded again. A deleted or unreadable file gives null and its entry is dropped.
//
// Timestamps can be coarser than the clock (a file system tick, or whole seconds), so a file
// rewritten twice within one tick can keep all of them. A description read while its file's
// times are within kSettleSeconds of the clock is therefore only taken again after the file's
// bytes were read and compared; once the file has been that old at such a check, its times are
// trusted alone.
//
// The descriptions handed out are shared by every build: nothing may change them.
class wrUIDescriptionCache {
public:
    static constexpr double kSettleSeconds = 2.0;

    // `settleSeconds` other than kSettleSeconds only for tests of the times alone.
    explicit wrUIDescriptionCache(double settleSeconds = kSettleSeconds) : m_settleSeconds(settleSeconds) {}

    // The description in the file (a path for engine::FileUtils), shared and autoreleased; null
    // when the file cannot be read as a JSON object.
    engine::Dictionary* get(const std::string& path);
    // Forgets every description.
    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    struct Entry {
        Stamp stamp;
        engine::Retained<engine::Dictionary> description;
        // The bytes it was decoded from, while its times are too recent to be trusted alone.
        std::optional<std::string> unsettledText;
    };

    double m_settleSeconds;
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace wrenlib
