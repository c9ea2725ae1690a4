#pragma once

// Runs of the game as the desktop host runs it: the real `java` launcher, headless, with the
// scripted backend, a seed and a clock, under -Xcheck:jni; what the game did is read back from
// the journal of host calls, the audio log, the state dumps and the writable directory.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace launchtest {

namespace fs = std::filesystem;

// Strings built by appending (GCC 12 reports a false -Wrestrict in some "a" + b in Release).
inline std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

using lbtest::readFile;

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// One journal line as "t Class.method(args)", e.g. "6 wrLocalNotification.cancelLocalNotification(1)".
struct Call {
    double t;
    std::string name; // Class.method
    std::string args; // the JSON array's inside
};

inline std::vector<Call> journal(const fs::path& path) {
    static const std::regex line(R"re(^\{"t":([-0-9.eE]+),"class":"([^"]+)","method":"([^"]+)","signature":"[^"]*","args":\[(.*)\],"answer":.*\}$)re");
    std::vector<Call> out;
    for (const std::string& text : lines(readFile(path))) {
        std::smatch m;
        if (std::regex_match(text, m, line)) {
            out.push_back({std::stod(m[1]), cat({m[2].str(), ".", m[3].str()}), m[4]});
        } else {
            out.push_back({-1, cat({"unparsed: ", text}), ""});
        }
    }
    return out;
}

// The calls of these names, in order, as "Class.method(args)".
inline std::vector<std::string> only(const std::vector<Call>& calls, const std::vector<std::string>& names, double from = -1,
                              double to = 1e9) {
    std::vector<std::string> out;
    for (const Call& c : calls) {
        if (c.t < from || c.t > to) continue;
        for (const std::string& n : names) {
            if (c.name == n) out.push_back(cat({c.name, "(", c.args, ")"}));
        }
    }
    return out;
}

// A line of the dump's header, e.g. value(dump, "scenes").
inline std::string value(const std::string& dump, const std::string& key) {
    for (const std::string& l : lines(dump)) {
        if (l.rfind(cat({key, ": "}), 0) == 0) return l.substr(key.size() + 2);
        if (l == cat({key, ":"})) return "";
    }
    return cat({"<no ", key, ">"});
}


class LaunchFixture : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(LB_PACKAGE_DIR) / "config.json")) GTEST_SKIP() << "the application package is not built";
        const char* base = std::getenv("LB_WRITABLE_DIR");
        dir = fs::path(base != nullptr ? base : "/tmp") /
              cat({"launch-", testing::UnitTest::GetInstance()->current_test_info()->name()});
        fs::remove_all(dir);
        fs::create_directories(dir / "writable");
    }

    // Runs the launcher with the events (JSON lines) and further options; the journal, the
    // audio log and the dumps land in dir.
    lbtest::ChildResult launch(const std::vector<std::string>& events, std::vector<std::string> options) {
        std::ofstream(dir / "events.jsonl") << [&] {
            std::string text;
            for (const std::string& e : events) text.append(e).append("\n");
            return text;
        }();
        std::vector<std::string> argv = {lbtest::javaExecutable(),
                                         "-Xcheck:jni",
                                         "-cp",
                                         lbtest::hostJar(),
                                         cat({"-Djava.library.path=", lbtest::gameLibraryDirectory()}),
                                         "com.wrenlib.host.launcher.Launcher",
                                         "--headless",
                                         "--backend",
                                         "scripted",
                                         "--seed",
                                         "7",
                                         "--clock",
                                         "1767225600",
                                         "--lang",
                                         "en",
                                         "--package",
                                         LB_PACKAGE_DIR,
                                         "--writable",
                                         (dir / "writable").string(),
                                         "--events",
                                         (dir / "events.jsonl").string(),
                                         "--journal",
                                         (dir / "journal.jsonl").string(),
                                         "--audio-log",
                                         (dir / "audio.jsonl").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        lbtest::ChildResult r = lbtest::runChild(argv, lbtest::childEnvironment());
        EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << r.err;
        return r;
    }
    std::string dumpOption(const char* time, const char* name) { return cat({time, ":", (dir / name).string()}); }
    std::string dump(const char* name) { return readFile(dir / name); }
    std::vector<std::string> audio() { return lines(readFile(dir / "audio.jsonl")); }

    fs::path dir;
};

} // namespace launchtest
