/*
 * Starts a child program with its output and errors sent to two temporary files, waits for it to
 * end, then reads the files back and deletes them. Files need no reader while the child runs, so
 * it cannot block on a full pipe. The remaining functions supply what callers need to launch java,
 * and in an AddressSanitizer build childEnvironment itself uses runChild to find the runtime
 * library.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

extern char** environ;

namespace lbtest {

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string tempBase() {
    const char* base = std::getenv("LB_WRITABLE_DIR");
    return base != nullptr ? base : "/tmp";
}

} // namespace

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    ChildResult result;
    if (argv.empty()) return result;
    static int counter = 0;
    // The process id and the counter keep the files of other processes and earlier calls apart.
    const std::string stem = tempBase() + "/child-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const std::string outPath = stem + ".out", errPath = stem + ".err";

    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::size_t eq = entry.find('=');
        // Splits at the first "=", so a value may contain more of them; an entry without one is
        // dropped.
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const std::string& entry : environment) {
        const std::size_t eq = entry.find('=');
        // Same key, so the caller's value wins: "A=2" replaces an inherited "A=1" instead of
        // standing beside it.
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    // These pointers lead into envText, and those in args into argText, so neither vector may
    // change or go away before the spawn.
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText(argv);
    for (std::string& a : argText) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The status is still -1 here, which tells callers that nothing ran.
    if (spawned != 0) {
        result.err = "cannot start " + argv[0];
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so only other errors give
        // up.
        if (errno != EINTR) return result;
    }
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A child killed by signal 9 reports 137.
        result.status = 128 + WTERMSIG(status);
    }
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    std::error_code ec;
    std::filesystem::remove(outPath, ec);
    // With the error code argument, a file that cannot be removed does not throw and the result
    // still stands.
    std::filesystem::remove(errPath, ec);
    return result;
}

std::string javaExecutable() {
#ifdef LB_JAVA
    return LB_JAVA;
#else
    return "java";
#endif
}

std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
#if defined(__SANITIZE_ADDRESS__)
    // A library built with ASan needs its runtime loaded before the VM.
    static const std::string runtime = [] {
        ChildResult r = runChild({"gcc", "-print-file-name=libasan.so"});
        // gcc ends its answer with a newline, which must not get into LD_PRELOAD.
        std::string path = r.out;
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
        return path;
    }();
    if (!runtime.empty()) env.push_back("LD_PRELOAD=" + runtime);
#endif
    return env;
}

std::string hostJar() { return LB_HOST_JAR; }

std::string gameLibraryDirectory() {
#ifdef LB_GAME_LIBRARY
    return std::filesystem::path(LB_GAME_LIBRARY).parent_path().string();
#else
    return {};
#endif
}

} // namespace lbtest
