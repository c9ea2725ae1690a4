#pragma once

// Reading what the code under test wrote, without going through the engine's own file utilities.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lbtest {

// The file's whole content; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace lbtest
