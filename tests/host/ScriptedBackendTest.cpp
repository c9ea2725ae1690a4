// The host's backends as native code sees them: the scripted backend's journal, answers and
// failures through each result kind, and the switch between scripted and desktop backends.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "tests/support/JvmTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::JniHelper;
using Lines = std::vector<std::string>;

namespace {

// JNI wants the full name with slashes, while the host functions and the journal use only the last
// part, "Probe".
constexpr const char* kProbe = "com/wrenlib/host/testing/Probe";

class ScriptedBackendTest : public lbtest::JvmTest {
protected:
    // Passes one argument of each kind, so a single journal line shows how each is written: 2L for
    // a long, 0.5f for a float, 0.25d for a double. The C++ types must fit the signature, hence
    // int64_t for J and 0.5f for F.
    int count() {
        return JniHelper::callStaticIntMethod(kProbe, "count", "(Ljava/lang/String;IJFD)I", "t", 1, int64_t{2}, 0.5f, 0.25);
    }
    // Null when the backend has no string to give, so a test must check the pointer before reading
    // the text.
    engine::String* name(const char* key) {
        return JniHelper::callStaticStringMethod(kProbe, "name", "(Ljava/lang/String;)Ljava/lang/String;", key);
    }
};

TEST_F(ScriptedBackendTest, EachTestStartsWithAnEmptyJournalAndNoAnswers) {
    EXPECT_TRUE(lbtest::host::journal().empty());
    lbtest::host::answerInt("Probe", "count", 9);
    lbtest::host::fail("Probe", "name");
    // Drops the 9 set above: the next count() gives the neutral 0 again.
    lbtest::host::reset();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(name("k"), nullptr);
    EXPECT_EQ(lbtest::host::journal(), (Lines{"Probe.count(\"t\", 1, 2L, 0.5f, 0.25d)", "Probe.name(\"k\")"}));
}

TEST_F(ScriptedBackendTest, JournalRecordsEveryCallWithItsArgumentsInOrder) {
    // The number needs more than 32 bits; cut to an int it would come back as -559038737.
    JniHelper::callStaticVoidMethod(kProbe, "notify", "(Ljava/lang/String;J)V", "shown", int64_t{0x7f00deadbeefLL} /* 139641712656111 */);
    JniHelper::callStaticBooleanMethod(kProbe, "check", "(Ljava/lang/String;Z)Z", "quote \" backslash \\ line\nend", false);
    // A null string is journalled as a bare null, without the quotes that a string holding the
    // word would have.
    JniHelper::callStaticVoidMethod(kProbe, "notify", "(Ljava/lang/String;J)V", nullptr, int64_t{-1});
    // The beetle takes four bytes in standard UTF-8 but two three-byte surrogates in JNI's
    // modified form, so the text survives only if it is converted between the two.
    JniHelper::callStaticStringMethod(kProbe, "name", "(Ljava/lang/String;)Ljava/lang/String;", "Käfer 🐞");
    JniHelper::callStaticLongMethod(kProbe, "address", "()J");
    EXPECT_EQ(lbtest::host::journal(), (Lines{
                                           "Probe.notify(\"shown\", 139641712656111L)",
                                           "Probe.check(\"quote \\\" backslash \\\\ line\\nend\", false)",
                                           "Probe.notify(null, -1L)",
                                           "Probe.name(\"Käfer 🐞\")",
                                           "Probe.address()",
                                       }));
    lbtest::host::clearJournal();
    EXPECT_TRUE(lbtest::host::journal().empty());
}

TEST_F(ScriptedBackendTest, AnswersAreThoseSetForTheClassAndMethod) {
    // With no answer set the result is false, although the argument is true: arguments do not leak
    // into the answer.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "check", "(Ljava/lang/String;Z)Z", "x", true));
    lbtest::host::answerBoolean("Probe", "check", true);
    lbtest::host::answerInt("Probe", "count", -123);
    lbtest::host::answerLong("Probe", "address", 0x123456789abcLL);
    lbtest::host::answerFloat("Probe", "ratio", 0.75f);
    lbtest::host::answerString("Probe", "name", "Жук 🐞");
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "check", "(Ljava/lang/String;Z)Z", "x", true));
    EXPECT_EQ(count(), -123);
    EXPECT_EQ(JniHelper::callStaticLongMethod(kProbe, "address", "()J"), 0x123456789abcLL);
    EXPECT_FLOAT_EQ(JniHelper::callStaticFloatMethod(kProbe, "ratio", "()F"), 0.75f);
    engine::String* text = name("any");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Жук 🐞");
    // An answer belongs to its method only; a later answer replaces an earlier one.
    lbtest::host::answerString("Probe", "name", nullptr);
    // A null answer replaces the earlier text and reads the same as having no answer.
    EXPECT_EQ(name("any"), nullptr);
    lbtest::host::answerLong("Probe", "address", 5);
    EXPECT_EQ(count(), -123);
}

// Real answers are set first, so the neutral values below can come only from the failures, which
// win over answers.
TEST_F(ScriptedBackendTest, CallsToldToThrowGiveNeutralValuesAndAreStillRecorded) {
    lbtest::host::answerBoolean("Probe", "check", true);
    lbtest::host::answerInt("Probe", "count", 3);
    lbtest::host::answerString("Probe", "name", "n");
    lbtest::host::answerLong("Probe", "address", 4);
    lbtest::host::answerFloat("Probe", "ratio", 5);
    for (const char* method : {"check", "count", "name", "address", "ratio", "notify"}) lbtest::host::fail("Probe", method);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "check", "(Ljava/lang/String;Z)Z", "x", true));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(name("k"), nullptr);
    EXPECT_EQ(JniHelper::callStaticLongMethod(kProbe, "address", "()J"), 0);
    EXPECT_EQ(JniHelper::callStaticFloatMethod(kProbe, "ratio", "()F"), 0.0f);
    JniHelper::callStaticVoidMethod(kProbe, "notify", "(Ljava/lang/String;J)V", "x", int64_t{1});
    // The helper must clear the Java exception itself: with one pending, most further JNI calls
    // are not allowed.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(lbtest::host::journal().size(), 6u);
    // The JSON lines say that the call threw, and answer nothing.
    const std::vector<std::string> json = lbtest::host::journalJson();
    // Stops here if lines are missing, as json[0], the entry of the first call, check, is read
    // next.
    ASSERT_EQ(json.size(), 6u);
    EXPECT_NE(json[0].find(R"("answer":null,"error":"com.wrenlib.host.ScriptedBackend$ScriptedFailure: scripted failure of Probe.check")"),
              std::string::npos)
        << json[0];
}

TEST_F(ScriptedBackendTest, TheDesktopBackendDoesNotWriteTheJournal) {
    lbtest::host::useDesktop();
    // The desktop has no Probe service: the call answers the neutral value.
    EXPECT_EQ(count(), 0);
    // "a.c" matches "abc", so true means the desktop really evaluated the pattern; an unscripted
    // answer would be false.
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrExtrasHelper", "validateWithRegularExpression",
                                                   "(Ljava/lang/String;Ljava/lang/String;)Z", "abc", "a.c"));
    lbtest::host::useScripted();
    EXPECT_TRUE(lbtest::host::journal().empty());
    lbtest::host::answerBoolean("wrExtrasHelper", "validateWithRegularExpression", false);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrExtrasHelper", "validateWithRegularExpression",
                                                    "(Ljava/lang/String;Ljava/lang/String;)Z", "abc", "a.c"));
    // Only the call made after switching back is listed; setting an answer adds no line.
    EXPECT_EQ(lbtest::host::journal(), (Lines{"wrExtrasHelper.validateWithRegularExpression(\"abc\", \"a.c\")"}));
}

} // namespace
