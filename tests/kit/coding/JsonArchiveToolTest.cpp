// The jsonarchive command-line tool, run as a separate process on files in a temporary folder.
#include "engine/data/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// The path in single quotes for the shell. Built by appending: GCC 12 at -O2 reports a false
// overlap (-Wrestrict) inside `"'" + path`.
std::string shellQuoted(const std::string& path) {
    std::string text = "'";
    text += path;
    text += "'";
    return text;
}

// A status of -1 stands for a run that could not be started or did not end by a normal exit, so it
// matches none of the codes the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class JsonArchiveTool : public testing::Test {
protected:
    // The folder may already exist from an earlier run, which create_directories accepts. Each
    // test writes the input files it reads. A missing executable stops the test here instead of
    // showing up later as a shell error.
    void SetUp() override {
        m_dir = engine::FileUtils::getInstance()->getWritablePath() + "jsonarchive/";
        std::filesystem::create_directories(m_dir);
        ASSERT_TRUE(std::filesystem::exists(tool())) << tool();
    }
    static std::string tool() { return std::string(LB_BUILD_DIR) + "/tools/jsonarchive/jsonarchive"; }
    std::string file(const std::string& name, const std::string& contents) const {
        const std::string path = m_dir + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the tool opens the file.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    // Runs the tool with the arguments (already quoted for the shell).
    ToolRun run(const std::string& args) const {
        ToolRun r;
        const std::string errPath = m_dir + "stderr.txt";
        // popen in read mode hands back standard output only, so standard error goes to a file and
        // the two can be checked apart. The shell also interprets args, which lets a test pass a
        // redirection.
        const std::string command = shellQuoted(tool()) + " " + args + " 2>" + shellQuoted(errPath);
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
        // pclose waits for the tool to end. Only then is the exit status known and the error file
        // complete, so this comes before both are read.
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = engine::FileUtils::getInstance()->getStringFromFile(errPath).value_or("");
        return r;
    }

    std::string m_dir;
};

} // namespace

TEST_F(JsonArchiveTool, PrintsFormattedByDefaultAndCompactOnRequest) {
    const std::string path = file("in.json", R"( {"a": 1.0, "b": [true, "x\u00e9", 2.5, null], "c": {}, "a": 0.1} )");
    ToolRun formatted = run(shellQuoted(path));
    EXPECT_EQ(formatted.status, 0) << formatted.err;
    EXPECT_EQ(formatted.out, "{\n\t\"a\" : 0.1,\n\t\"b\" : [\n\t\ttrue,\n\t\t\"x\xc3\xa9\",\n\t\t2.5\n\t],\n\t\"c\" : {}\n}\n");
    EXPECT_EQ(formatted.err, "");
    EXPECT_EQ(run("--formatted '" + path + "'").out, formatted.out);

    ToolRun compact = run("--compact '" + path + "'");
    EXPECT_EQ(compact.status, 0);
    EXPECT_EQ(compact.out, "{\"a\":0.1,\"b\":[true,\"x\xc3\xa9\",2.5],\"c\":{}}\n");
}

TEST_F(JsonArchiveTool, ReadsStandardInput) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, and comes back as
    // 16777216.
    const std::string path = file("stdin.json", "[16777217, 2.000001]");
    for (const std::string& args : {std::string("--compact - <'") + path + "'", std::string("--compact <'") + path + "'"}) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, "[16777216,2]\n") << args;
    }
}

TEST_F(JsonArchiveTool, FailsWithOneLineOnBadInput) {
    struct Case {
        std::string args;
        int status;
    };
    // Status 1 is for input that cannot be read or whose root is neither object nor array, status
    // 2 for a wrong command line.
    const Case cases[] = {
        {shellQuoted(file("broken.json", "{\"a\":")), 1},
        {shellQuoted(file("empty.json", "")), 1},
        {shellQuoted(file("null.json", "null")), 1},
        {shellQuoted(file("bare.json", "\"just a string\"")), 1},
        {shellQuoted(m_dir + "does-not-exist.json"), 1},
        {shellQuoted(m_dir), 1}, // a directory
        {"--bogus", 2},
        {"a.json b.json", 2},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // This must stop the test: with an empty string size() - 1 wraps round to npos, which is
        // also what find returns, and the one-line check would pass.
        ASSERT_FALSE(r.err.empty()) << c.args;
        EXPECT_EQ(r.err.rfind("jsonarchive: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // exactly one line
    }
}

TEST_F(JsonArchiveTool, HelpDescribesTheUsage) {
    ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: jsonarchive"), std::string::npos);
    EXPECT_NE(r.out.find("--compact"), std::string::npos);
}
