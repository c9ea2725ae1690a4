#pragma once

// A throw-away application package written by a test into the process's temporary directory.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kittest {

class TestPackage {
public:
    TestPackage() {
        static int counter = 0;
        const char* base = std::getenv("LB_WRITABLE_DIR");
        m_root = std::string(base ? base : "/tmp") + "/package-" + std::to_string(++counter);
        std::filesystem::create_directories(m_root);
    }
    ~TestPackage() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TestPackage(const TestPackage&) = delete;
    TestPackage& operator=(const TestPackage&) = delete;

    const std::string& root() const { return m_root; }
    std::string path(const std::string& relative) const { return m_root + "/" + relative; }

    // Writes the file (creating its directories) and returns its full path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::string full = path(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }

private:
    std::string m_root;
};

} // namespace kittest
