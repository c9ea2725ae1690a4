/*
 * Finds the files in two passes: a plain text search picks candidates, then each candidate is
 * decoded and kept if it really holds a set dictionary.
 */
#include "tools/common/TextureSetFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace lbtools {

std::vector<TextureSetFile> findTextureSetFiles(const std::string& root) {
    std::vector<std::string> candidates;
    std::error_code ec;
    // An error ends the walk without throwing; the candidates found so far are still used.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Only files that name the key are decoded.
        std::ifstream in(it->path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"sets_of_textures\"") != std::string::npos) candidates.push_back(it->path().string());
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::sort(candidates.begin(), candidates.end());
    std::vector<TextureSetFile> files;
    for (const std::string& path : candidates) {
        // One pool per file, so decoded objects do not pile up; the names are copied out before it
        // closes.
        engine::AutoreleasePoolScope pool;
        auto* contents = engine::objectCast<engine::Dictionary>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path.c_str()));
        auto* sets = contents != nullptr ? engine::objectCast<engine::Dictionary>(contents->objectForKey("sets_of_textures"))
                                         : nullptr;
        // The loop below reads stringKey, so a dictionary with another key type is left out.
        if (sets == nullptr || sets->keyType() != engine::Dictionary::KeyType::String) continue;
        TextureSetFile file{path, {}};
        for (const auto& entry : *sets) file.sets.push_back(entry.stringKey);
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace lbtools
