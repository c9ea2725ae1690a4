// crash_saver: saves an archive file and the user defaults in a directory, for
// tools/crash-saves.sh, which kills it with SIGKILL at random moments and checks what is left.
//
//   crash_saver once DIR    opens the store in DIR, saves both files once and exits
//   crash_saver loop DIR    opens the store and saves both files again and again, alternating
//                           between two versions, until it is killed
//   crash_saver check DIR   prints "ARCHIVE DEFAULTS": for each file "ok" when it decodes to one
//                           of the two versions, "corrupt" when it does not, "lost" when it is
//                           missing; without opening the store, so it cleans nothing up
//
// The archive is about 200 KB of nested containers; the user defaults hold a number, a flag, a
// float and a 2 KB text. Both versions differ in every value.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/JsonNode.h"
#include "engine/data/UserDefault.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kArchiveName = "archive.json";
constexpr int kEntries = 2600;

engine::Dictionary* archiveVersion(int version) {
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(engine::Float::create(static_cast<float>(version)), "version");
    engine::Array* entries = engine::Array::create();
    for (int i = 0; i < kEntries; ++i) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create("entry " + std::to_string(i) + " of version " + std::to_string(version)),
                         "name");
        entry->setObject(engine::Float::create(static_cast<float>(i) * 1.5f + static_cast<float>(version)), "value");
        entry->setObject(engine::Bool::create((i + version) % 2 == 0), "flag");
        engine::Array* scores = engine::Array::create();
        for (int k = 0; k < 4; ++k) scores->addObject(engine::Float::create(static_cast<float>(k * 100 + version)));
        entry->setObject(scores, "scores");
        entries->addObject(entry);
    }
    root->setObject(entries, "entries");
    return root;
}

std::string rateText(int version) { return std::string(2048, version == 0 ? 'a' : 'b'); }

bool save(const std::string& dir, int version) {
    engine::AutoreleasePoolScope pool;
    const std::string path = dir + kArchiveName;
    if (!wrenlib::wrKeyedArchiver::archiveRootObjectToFile(archiveVersion(version), path.c_str(), version == 1)) {
        return false;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("version", version);
    store->setBoolForKey("is_sound_on", version == 1);
    store->setFloatForKey("volume", 0.25f + 0.5f * static_cast<float>(version));
    store->setStringForKey("rate_us", rateText(version));
    return store->flush();
}

const char* checkArchive(const std::string& dir) {
    engine::AutoreleasePoolScope pool;
    const std::string path = dir + kArchiveName;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return "lost";
    engine::Object* decoded = wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path.c_str());
    if (decoded == nullptr) return "corrupt";
    for (int version = 0; version < 2; ++version) {
        if (archiveVersion(version)->isEqual(decoded)) return "ok";
    }
    return "corrupt";
}

// The user-defaults file read as JSON on its own (opening the store would clean up).
const char* checkDefaults(const std::string& dir) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(dir + "UserDefault.json");
    if (!text) return "lost";
    const engine::JsonNode root = engine::JsonNode::parse(*text);
    if (root.getKind() != engine::JsonNode::Kind::Object || root.getChildCount() != 4) return "corrupt";
    for (int version = 0; version < 2; ++version) {
        bool same = true;
        for (const engine::JsonNode& member : root.getChildren()) {
            const std::string& name = member.getName();
            if (name == "version") {
                same = same && member.getKind() == engine::JsonNode::Kind::Number && member.getNumber() == version;
            } else if (name == "is_sound_on") {
                same = same && member.getKind() == engine::JsonNode::Kind::Boolean && member.getBoolean() == (version == 1);
            } else if (name == "volume") {
                same = same && member.getKind() == engine::JsonNode::Kind::Number &&
                       static_cast<float>(member.getNumber()) == 0.25f + 0.5f * static_cast<float>(version);
            } else if (name == "rate_us") {
                same = same && member.getKind() == engine::JsonNode::Kind::String && member.getString() == rateText(version);
            } else {
                same = false;
            }
        }
        if (same) return "ok";
    }
    return "corrupt";
}

int usage() {
    std::fputs("usage: crash_saver once|loop|check DIR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string mode = argv[1];
    std::string dir = argv[2];
    if (dir.empty()) return usage();
    if (dir.back() != '/') dir += '/';
    engine::FileUtils::getInstance()->setWritablePath(dir);

    if (mode == "check") {
        std::printf("%s %s\n", checkArchive(dir), checkDefaults(dir));
        return 0;
    }
    if (mode == "once") {
        if (save(dir, 0)) return 0;
        std::fprintf(stderr, "crash_saver: cannot save in %s\n", dir.c_str());
        return 1;
    }
    if (mode == "loop") {
        for (int i = 0;; ++i) {
            if (!save(dir, i % 2)) {
                std::fprintf(stderr, "crash_saver: cannot save in %s\n", dir.c_str());
                return 1;
            }
        }
    }
    return usage();
}
