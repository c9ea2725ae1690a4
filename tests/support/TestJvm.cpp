#include "tests/support/TestJvm.h"

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "tools/common/HostJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <string>

static_assert(sizeof(LB_HOST_JAR) > 1, "the host jar is not known to the tests");

namespace lbtest {

namespace {

constexpr const char* kHooks = "com/wrenlib/host/TestHooks";

JavaVM* g_vm = nullptr;

// The VM's own threads may print until the very end of the process, after static objects are
// destroyed, so this state is made once and never destroyed.
struct Output {
    std::mutex mutex;
    std::string partialLine;
    std::vector<std::string> warnings;
};
Output& output() {
    static Output* o = new Output;
    return *o;
}

// Everything the VM prints passes through here: passed on to stderr, and lines with "WARNING"
// collected.
jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) return n;
    std::string text(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
    std::fputs(text.c_str(), stream != nullptr ? stream : stderr);
    Output& o = output();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.partialLine += text;
    std::size_t start = 0;
    for (std::size_t nl; (nl = o.partialLine.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string line = o.partialLine.substr(start, nl - start);
        if (line.find("WARNING") != std::string::npos) o.warnings.push_back(line);
    }
    o.partialLine.erase(0, start);
    return n;
}

JavaVM* startVm() {
    return lbtools::startHostJvm({
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    });
}

// Warnings printed while no test ran (global set-up and tear-down, between tests, at exit).
std::vector<std::string>& warningsOutsideTests() {
    static auto* warnings = new std::vector<std::string>;
    return *warnings;
}

void takeWarningsOutsideTests() {
    for (const std::string& w : jvmWarnings()) warningsOutsideTests().push_back(w);
    resetJvmWarnings();
}

class JvmListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        takeWarningsOutsideTests(); // printed before this test: not its fault
        if (!jvmStarted()) return;
        host::reset();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        if (!jvmStarted()) return;
        for (const std::string& w : jvmWarnings()) ADD_FAILURE() << "the Java VM warned: " << w;
        resetJvmWarnings();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { takeWarningsOutsideTests(); }
};

// Makes the VM print a checked-JNI warning: more local references in a frame than it was made
// for (the same complaint a reference leak gives).
void provokeWarning() {
    JNIEnv* env = jvm();
    if (env == nullptr || env->PushLocalFrame(4) != 0) return;
    for (int i = 0; i < 200; ++i) env->NewStringUTF("x");
    env->PopLocalFrame(nullptr);
}

class WarningInGlobalSetUp : public testing::Environment {
    void SetUp() override { provokeWarning(); }
};

class WarningInGlobalTearDown : public testing::Environment {
    void TearDown() override { provokeWarning(); }
};

// The last word of the process: a warning printed after the run (by a destructor at exit, or
// by the VM's own threads) turns a passing exit status into a failing one.
void failOnWarningsAtExit() {
    takeWarningsOutsideTests();
    if (reportWarningsOutsideTests()) {
        std::fflush(stdout);
        std::_Exit(1);
    }
}

} // namespace

JNIEnv* jvm() {
    if (g_vm == nullptr) {
        g_vm = startVm();
        if (g_vm == nullptr) {
            ADD_FAILURE() << "the Java VM did not start (class path " << LB_HOST_JAR << ")";
            return nullptr;
        }
        host::reset();
    }
    return engine::JniHelper::getEnv();
}

bool jvmStarted() { return g_vm != nullptr; }

std::vector<std::string> jvmWarnings() {
    Output& o = output();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.warnings;
}

void resetJvmWarnings() {
    Output& o = output();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.warnings.clear();
}

bool registerNatives(const char* className, const std::vector<JNINativeMethod>& methods) {
    JNIEnv* env = jvm();
    if (env == nullptr) return false;
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        env->ExceptionClear();
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return ok;
}

namespace host {

using engine::JniHelper;

namespace {

// A key that names no method of a host class is a fault of the test: nothing would ever ask it.
void expectKnown(const char* className, const char* method, bool known) {
    if (!known) ADD_FAILURE() << "no host class has the method " << className << "." << method;
}

std::vector<std::string> lines(const char* hook) {
    std::vector<std::string> out;
    if (jvm() == nullptr) return out;
    engine::String* text = JniHelper::callStaticStringMethod(kHooks, hook, "()Ljava/lang/String;");
    if (text == nullptr) {
        ADD_FAILURE() << "the host's " << hook << " could not be read";
        return out;
    }
    const std::string& all = text->getString();
    std::size_t start = 0;
    for (std::size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(all.substr(start, nl - start));
    return out;
}

} // namespace

void reset() {
    if (jvm() != nullptr) JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
}

void useDesktop() {
    if (jvm() != nullptr) JniHelper::callStaticVoidMethod(kHooks, "useDesktop", "()V");
}

void useScripted() {
    if (jvm() != nullptr) JniHelper::callStaticVoidMethod(kHooks, "useScripted", "()V");
}

void answerBoolean(const char* className, const char* method, bool value) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "answerBoolean", "(Ljava/lang/String;Ljava/lang/String;Z)Z",
                                                   className, method, value));
}

void answerInt(const char* className, const char* method, int value) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "answerInt", "(Ljava/lang/String;Ljava/lang/String;I)Z",
                                                   className, method, value));
}

void answerLong(const char* className, const char* method, long long value) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "answerLong", "(Ljava/lang/String;Ljava/lang/String;J)Z",
                                                   className, method, value));
}

void answerFloat(const char* className, const char* method, float value) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "answerFloat", "(Ljava/lang/String;Ljava/lang/String;F)Z",
                                                   className, method, value));
}

void answerString(const char* className, const char* method, const char* value) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "answerString",
                                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                                   className, method, value));
}

void fail(const char* className, const char* method) {
    if (jvm() == nullptr) return;
    expectKnown(className, method,
                JniHelper::callStaticBooleanMethod(kHooks, "fail", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                                   className, method));
}

std::vector<std::string> journal() { return lines("journal"); }

std::vector<std::string> journalJson() { return lines("journalJson"); }

void clearJournal() {
    if (jvm() != nullptr) JniHelper::callStaticVoidMethod(kHooks, "clearJournal", "()V");
}

long long lastAlertHandle() {
    static const std::string call = "wrAlertViewHelper.createAlertView(";
    long long handle = 0;
    for (const std::string& line : journal()) {
        if (line.rfind(call, 0) == 0) handle = std::atoll(line.c_str() + call.size());
    }
    return handle;
}

void pressAlertButton(long long handle, int button) {
    JNIEnv* env = jvm();
    if (env == nullptr) return;
    jclass cls = env->FindClass("com/wrenlib/wrAlertViewHelper");
    ASSERT_NE(cls, nullptr);
    jmethodID method = env->GetStaticMethodID(cls, "onButtonClicked", "(JI)V");
    ASSERT_NE(method, nullptr);
    env->CallStaticVoidMethod(cls, method, static_cast<jlong>(handle), static_cast<jint>(button));
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
}

} // namespace host

void installJvmListener() {
    testing::UnitTest::GetInstance()->listeners().Append(new JvmListener);
    // Registered before anything the tests construct, so it runs after their destructors at exit.
    std::atexit(failOnWarningsAtExit);
    // The run's own check of the above, by a test that starts this program again with the
    // variable set: a warning where no test runs.
    if (const char* where = std::getenv("LBTEST_JVM_WARNING_OUTSIDE_TESTS")) {
        const std::string at(where);
        if (at == "setup") testing::AddGlobalTestEnvironment(new WarningInGlobalSetUp);
        if (at == "teardown") testing::AddGlobalTestEnvironment(new WarningInGlobalTearDown);
        if (at == "exit") std::atexit(provokeWarning); // runs before failOnWarningsAtExit
    }
}

bool reportWarningsOutsideTests() {
    std::vector<std::string>& warnings = warningsOutsideTests();
    if (warnings.empty()) return false;
    for (const std::string& w : warnings) std::fprintf(stderr, "the Java VM warned outside any test: %s\n", w.c_str());
    warnings.clear();
    return true;
}

} // namespace lbtest
