#pragma once

// The test process's Java VM: one per process, started on first use with the host jar on the class
// path and -Xcheck:jni; processes that never ask for it never start it. Any line of the VM's output
// that contains "WARNING" (the checked-JNI complaints) fails the running test.

#include <jni.h>

#include <string>
#include <vector>

namespace lbtest {

// The calling thread's environment; starts the VM on first use (and hands it to
// engine::JniHelper). Fails the test and returns null when the VM cannot start.
JNIEnv* jvm();
bool jvmStarted();

// "WARNING" lines the VM printed since the last reset, and their number.
std::vector<std::string> jvmWarnings();
void resetJvmWarnings();

// Makes Java's native methods of the class resolve to the functions (statically linked test
// binaries cannot be found by name). False when the class or a method is missing.
bool registerNatives(const char* className, const std::vector<JNINativeMethod>& methods);

// The scripted host backend (the one in use at the start of every test).
namespace host {
// A fresh scripted backend becomes the one in use (done before each test).
void reset();
void useDesktop();
void useScripted();
void answerBoolean(const char* className, const char* method, bool value);
void answerInt(const char* className, const char* method, int value);
void answerLong(const char* className, const char* method, long long value);
void answerFloat(const char* className, const char* method, float value);
// A null value answers null.
void answerString(const char* className, const char* method, const char* value);
// Every later call of the method throws. An answer or failure for a class and method that no host
// class has fails the test.
void fail(const char* className, const char* method);
// The calls recorded so far, one per element: Class.method(arg, ...), strings quoted.
std::vector<std::string> journal();
// The same calls as JSON lines: {"t", "class", "method", "signature", "args", "answer"}.
std::vector<std::string> journalJson();
void clearJournal();
// The native handle passed with the last wrAlertViewHelper.createAlertView in the journal; 0
// when none.
long long lastAlertHandle();
// A button press of an alert as the host delivers it: wrAlertViewHelper's native method, called
// from Java on this thread.
void pressAlertButton(long long handle, int button);
} // namespace host

// Installs the listener that resets the scripted backend before each test and fails a test
// during which the VM printed a warning (called by the test main). A warning printed while no
// test runs (global set-up or tear-down, between tests, at exit) fails the whole run: the test
// main asks reportWarningsOutsideTests() after the run, and a check at exit turns the exit
// status into a failure for warnings printed later still.
void installJvmListener();
// Prints the warnings printed outside any test so far (and forgets them); true when there were.
bool reportWarningsOutsideTests();

} // namespace lbtest
