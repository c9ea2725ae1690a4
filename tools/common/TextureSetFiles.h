#pragma once

#include <string>
#include <vector>

namespace lbtools {

// A texture-sets file of a package: its path and the names of the sets it declares.
struct TextureSetFile {
    std::string path;               // absolute
    std::vector<std::string> sets;  // in the file's key order
};

// The package's texture-sets files: every JSON file below the package root whose object holds a
// "sets_of_textures" object, in path order. Nothing names these files in config.json (the
// application registers them itself), so the tools look for them.
std::vector<TextureSetFile> findTextureSetFiles(const std::string& root);

} // namespace lbtools
