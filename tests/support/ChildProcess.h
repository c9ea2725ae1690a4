#pragma once

// Runs another program (a real `java`, for example) to its end, with its output captured.

#include <string>
#include <vector>

namespace lbtest {

struct ChildResult {
    // The exit status; 128 + the signal when a signal ended it; -1 when it could not start.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (looked up in PATH when it has no "/") with the process's environment plus the
// NAME=VALUE entries given (which replace variables of the same name), waits for it, and returns
// what it wrote to standard output and standard error.
ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

// What a child `java` that loads the game library needs in its environment (the sanitizer
// runtime of a sanitized build).
std::vector<std::string> childEnvironment();

// The `java` of the build, the host jar and the game library's directory.
std::string javaExecutable();
std::string hostJar();
std::string gameLibraryDirectory();

} // namespace lbtest
