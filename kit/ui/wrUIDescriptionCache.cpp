/*
 * Resolves a path to a file, checks its stamp against the kept entry, and does only as much work
 * as that check leaves open: reuse the description, compare the file's bytes, or decode them anew.
 * A failure at one of these steps erases the entry, so a broken file never keeps answering with
 * old content. Callers get an autoreleased object that the entry also retains.
 */
#include "kit/ui/wrUIDescriptionCache.h"

#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <sys/stat.h>

#include <utility>

namespace wrenlib {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

double secondsFrom(const timespec& from, const timespec& to) {
    // The nanosecond part may be negative and still sums correctly: from 1.9 s to 2.1 s gives 1 -
    // 0.8 = 0.2.
    return static_cast<double>(to.tv_sec - from.tv_sec) + static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-9;
}

} // namespace

bool wrUIDescriptionCache::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

engine::Dictionary* wrUIDescriptionCache::get(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file that FileUtils reads for the path (a full path stays as it is).
    const std::string file = files->fullPathForFilename(path);
    auto found = m_entries.find(file);
    auto forget = [&]() -> engine::Dictionary* {
        if (found != m_entries.end()) m_entries.erase(found);
        return nullptr;
    };

    // The times before the bytes: a change while reading shows as new times at the next look-up.
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return forget();
    const Stamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The later time counts, since setting a file's modification time back still moves its change
    // time.
    const timespec& latest = secondsFrom(stamp.modified, stamp.changed) > 0 ? stamp.changed : stamp.modified;
    // A time ahead of the clock gives a negative age, so such a file stays unsettled.
    const bool settled = secondsFrom(latest, now) >= m_settleSeconds;

    Entry* entry = found != m_entries.end() && found->second.stamp == stamp ? &found->second : nullptr;
    if (entry != nullptr && !entry->unsettledText) {
        // Keeps the description alive for the caller even if the entry is replaced or cleared
        // before the pool drains.
        entry->description->retain();
        entry->description->autorelease();
        return entry->description;
    }
    std::optional<std::string> text = files->getStringFromFile(file);
    if (!text) return forget();
    // Equal times with different bytes mean a rewrite the stamp did not show; control then falls
    // through to decoding.
    if (entry != nullptr && *entry->unsettledText == *text) {
        // Read after the file had settled: no later change can keep these times.
        if (settled) entry->unsettledText.reset();
        entry->description->retain();
        entry->description->autorelease();
        return entry->description;
    }
    auto* description = engine::objectCast<engine::Dictionary>(
        wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(*text)));
    if (description == nullptr) return forget();
    // The slot is made only after decoding succeeded, so no entry lacks a description.
    Entry& slot = found != m_entries.end() ? found->second : m_entries[file];
    slot.stamp = stamp;
    slot.description = description;
    slot.unsettledText = settled ? std::nullopt : std::move(text);
    return description;
}

} // namespace wrenlib
