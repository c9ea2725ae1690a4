// jsonarchive: reads a JSON file through the keyed archive and prints it back the way the archive
// writes it, compact or formatted. Shows exactly what the game sees of a data file: numbers as
// single-precision floats, nulls left out, a repeated member keeping its last value.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

const char* const kUsage =
    "usage: jsonarchive [--formatted | --compact] [FILE | -]\n"
    "Reads FILE (standard input for \"-\" or no FILE) through the JSON archive and prints what it\n"
    "decodes to as the archive writes it: formatted (the default, tab-indented) or compact.\n"
    "Exits with 1 when the input cannot be read or does not decode to an array or object.\n";

// Returns the exit status, so that main can report and leave in one statement; wrong arguments use
// 2 instead.
int fail(const std::string& message) {
    std::fprintf(stderr, "jsonarchive: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    bool formatted = true;
    // Unset means no input was named, which is read as standard input, like "-"; a second input is
    // refused even after a "-".
    std::optional<std::string> input;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // When both format options are given, the last one wins.
        if (std::strcmp(arg, "--compact") == 0) {
            formatted = false;
        } else if (std::strcmp(arg, "--formatted") == 0) {
            // A lone "-" passes this test because its second character is the terminator, and so
            // it is taken as an input.
            formatted = true;
        } else if (arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "jsonarchive: unknown option %s (try --help)\n", arg);
            return 2;
        } else if (input) {
            std::fputs("jsonarchive: more than one input given (try --help)\n", stderr);
            return 2;
        } else {
            input = arg;
        }
    }

    std::string text;
    std::string name = "standard input";
    if (!input || *input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        // Reaching the end sets other flags than bad(), so empty input gets past here.
        if (std::cin.bad()) return fail("cannot read standard input");
    } else {
        name = *input;
        std::optional<std::string> contents = engine::FileUtils::getInstance()->getStringFromFile(name);
        if (!contents) return fail(name + ": cannot read the file");
        text = std::move(*contents);
    }

    // Opened before the first engine object is created and kept to the end of main, since the
    // decoded tree and the printed string are both still needed by the last lines.
    engine::AutoreleasePoolScope pool;
    engine::Object* decoded = wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(text));
    if (!decoded) return fail(name + ": does not decode (empty, not valid JSON, not UTF-8, or a JSON null)");
    engine::String* printed = wrenlib::wrKeyedArchiver::archivedDataWithRootObject(decoded, formatted);
    if (!printed) return fail(name + ": the root is a bare value; the archive writes only arrays and objects");
    // Written by length, so the output does not depend on a terminating zero.
    std::fwrite(printed->getCString(), 1, printed->length(), stdout);
    std::fputc('\n', stdout);
    // Output is buffered, so a full disk may show up only at the flush; without this check the
    // tool could report success for a cut-off result.
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write the output");
}
