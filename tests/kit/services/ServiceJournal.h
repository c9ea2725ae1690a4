/*
 * Gives the service tests both directions of the Java bridge. One part turns the host's journal of
 * calls made from C++ into comparable text lines, joining its JSON form, which carries class,
 * method and signature, with its plain text form, which carries the arguments. The other part
 * calls static Java methods by name through JNI, as the host would, and reports lookup failures
 * and Java exceptions as test failures.
 */
#pragma once

// The scripted host's journal as "Class.method signature(args)" lines, for the service tests.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace servicejournal {

// Every recorded call whose class is one of the given ones (all when none are given), as
// Class.method, the JNI signature the call was made with, then the arguments as the journal
// shows them: wrFlurry.logEvent (Ljava/lang/String;)V ("play_pressed").
inline std::vector<std::string> calls(const std::vector<std::string>& classes = {}) {
    // Bounds the engine objects made while decoding. The result holds std::string copies, so it
    // doesn't depend on them.
    engine::AutoreleasePoolScope pool;
    const std::vector<std::string> text = lbtest::host::journal();
    const std::vector<std::string> json = lbtest::host::journalJson();
    // The two forms are paired by index, so they must have equal length. On a mismatch the test
    // fails and the loop stops at the shorter one.
    EXPECT_EQ(text.size(), json.size());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.size() && i < json.size(); ++i) {
        auto* entry = engine::objectCast<engine::Dictionary>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(json[i])));
        if (entry == nullptr) {
            ADD_FAILURE() << "not a journal entry: " << json[i];
            continue;
        }
        auto text_of = [entry](const char* key) {
            // A missing key or a value that isn't a string reads as empty text.
            auto* value = engine::objectCast<engine::String>(entry->objectForKey(key));
            return value != nullptr ? value->getString() : std::string();
        };
        const std::string cls = text_of("class");
        bool wanted = classes.empty();
        for (const std::string& c : classes) wanted = wanted || c == cls;
        if (!wanted) continue;
        const std::string& line = text[i];
        // The arguments are everything from the first bracket of the text form. For a cancel with
        // id 7 that is "(7)", which ends up right after the signature "(I)V".
        const std::size_t open = line.find('(');
        lines.push_back(cls + "." + text_of("method") + " " + text_of("signature") +
                        (open == std::string::npos ? std::string() : line.substr(open)));
    }
    return lines;
}

} // namespace servicejournal

namespace servicejournal {

// Calls of Java's static methods (natives among them) as the host makes them, on this thread.
class FromJava {
public:
    explicit FromJava(const char* className) : m_class(className) {}

    void call(const char* method) const { invoke(method, "()V", nullptr); }
    void call(const char* method, const char* text) const { invoke(method, "(Ljava/lang/String;)V", text, true); }
    bool ask(const char* method) const { return invoke(method, "()Z", nullptr); }
    bool ask(const char* method, const char* text) const { return invoke(method, "(Ljava/lang/String;)Z", text, true); }

private:
    // The withText flag tells a method without parameters from one given a null text: with the
    // flag set, a null pointer is passed on as Java null.
    bool invoke(const char* method, const char* signature, const char* text, bool withText = false) const {
        JNIEnv* env = lbtest::jvm();
        if (env == nullptr) return false;
        jclass cls = env->FindClass(m_class);
        EXPECT_NE(cls, nullptr) << m_class;
        if (cls == nullptr) {
            // A failed lookup leaves a Java exception pending, which would upset the next JNI
            // calls.
            env->ExceptionClear();
            return false;
        }
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        EXPECT_NE(id, nullptr) << method << signature;
        bool answer = false;
        if (id != nullptr) {
            jstring arg = withText && text != nullptr ? env->NewStringUTF(text) : nullptr;
            // The return type is the last character of the signature: "()Z" is called as boolean,
            // "()V" as void.
            const bool returnsBoolean = signature[std::string(signature).size() - 1] == 'Z';
            if (returnsBoolean) {
                answer = withText ? env->CallStaticBooleanMethod(cls, id, arg) != JNI_FALSE
                                  : env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
            } else if (withText) {
                env->CallStaticVoidMethod(cls, id, arg);
            } else {
                env->CallStaticVoidMethod(cls, id);
            }
            EXPECT_FALSE(env->ExceptionCheck()) << method;
            if (arg != nullptr) env->DeleteLocalRef(arg);
        } else {
            env->ExceptionClear();
        }
        env->DeleteLocalRef(cls);
        return answer;
    }

    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* m_class;
};

} // namespace servicejournal
