// The JNI bridge against a real VM: every result shape, failed look-ups, Java exceptions, UTF-8
// in both directions, local references, global references and threads.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "tests/support/JvmTest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

using engine::JniHelper;

namespace {

// Class names use slashes here, as JNI look-ups expect; the DottedClassName case below shows that
// the dotted form fails.
constexpr const char* kEcho = "com/wrenlib/host/testing/Echo";

// The helpers turn a null result into the text "<null>", so a failed call shows up as a readable
// mismatch instead of a null access.
class JniHelperTest : public lbtest::JvmTest {
protected:
    std::string echo(const std::string& text) {
        engine::String* s = JniHelper::callStaticStringMethod(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", text);
        return s != nullptr ? s->getString() : "<null>";
    }
    // Runs the named Echo method on the text and returns what Java found out about it. This lets a
    // test check the string as Java sees it, which echo() cannot show.
    std::string javaSide(const char* method, const std::string& text) {
        engine::String* s = JniHelper::callStaticStringMethod(kEcho, method, "(Ljava/lang/String;)Ljava/lang/String;", text);
        return s != nullptr ? s->getString() : "<null>";
    }
};

TEST_F(JniHelperTest, CallsEveryResultShapeWithItsArguments) {
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "add", "(II)I", 2, 40), 42);
    // 2^40 does not fit in 32 bits, so a value cut to an int on the way in or out could not come
    // back as 2^41.
    EXPECT_EQ(JniHelper::callStaticLongMethod(kEcho, "twice", "(J)J", int64_t{1} << 40), int64_t{1} << 41);
    EXPECT_FLOAT_EQ(JniHelper::callStaticFloatMethod(kEcho, "half", "(F)F", 3.0f), 1.5f);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kEcho, "not", "(Z)Z", true));
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kEcho, "not", "(Z)Z", false));

    // One call mixes text, int, long, boolean, float and double, so an argument that lands in a
    // neighbour's slot changes the result. 5000000000 needs more than 32 bits, while 0.25 and 2.5
    // are exact in binary and print without rounding.
    engine::String* all = JniHelper::callStaticStringMethod(
        kEcho, "describe", "(Ljava/lang/String;IJZFD)Ljava/lang/String;", "s", -7, 5000000000LL, true, 0.25f, 2.5);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getString(), "s|-7|5000000000|true|0.25|2.5");

    // A void call has no result to check, so a counter on the Java side is read before and after.
    // Comparing the difference makes earlier calls irrelevant.
    const int before = JniHelper::callStaticIntMethod(kEcho, "touches", "()I");
    JniHelper::callStaticVoidMethod(kEcho, "touch", "()V");
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "touches", "()I"), before + 1);
}

TEST_F(JniHelperTest, StringArgumentsOfEveryKindAndNull) {
    const std::string stdText = "std";
    engine::String* boxed = engine::String::create("boxed");
    // The typed null pointers and the bare nullptr are different C++ argument types, so each needs
    // its own check that it arrives as a Java null.
    const engine::String* noBox = nullptr;
    const char* noText = nullptr;
    EXPECT_EQ(javaSide("measure", stdText), "3/3");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", boxed)->getString(), "boxed");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "measure", "(Ljava/lang/String;)Ljava/lang/String;", std::string_view("view"))->getString(), "4/4");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "measure", "(Ljava/lang/String;)Ljava/lang/String;", noBox)->getString(), "null");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "measure", "(Ljava/lang/String;)Ljava/lang/String;", noText)->getString(), "null");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "measure", "(Ljava/lang/String;)Ljava/lang/String;", nullptr)->getString(), "null");
    // A null Java string comes back as a null engine string.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", nullptr), nullptr);
}

// The member what becomes the end of the test's name, so it has to be unique among the cases and
// made of letters, digits or underscores.
struct FailedLookup {
    const char* what;
    const char* cls;
    const char* method;
    const char* signature;
};

class JniHelperFailedLookup : public JniHelperTest, public testing::WithParamInterface<FailedLookup> {};

// Sends the same three look-up values through the calls for the different result types. One
// signature cannot suit them all, but the neutral value is expected whichever check turns the call
// down.
TEST_P(JniHelperFailedLookup, AnswersTheNeutralValueWithoutCallingAndLeavesNoException) {
    const FailedLookup& c = GetParam();
    // Several cases name the real method touch, so a call that slips through would raise this
    // counter and show at the end of the test.
    const int touches = JniHelper::callStaticIntMethod(kEcho, "touches", "()I");
    JniHelper::callStaticVoidMethod(c.cls, c.method, c.signature);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(c.cls, c.method, c.signature));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticIntMethod(c.cls, c.method, c.signature), 0);
    EXPECT_EQ(JniHelper::callStaticLongMethod(c.cls, c.method, c.signature), 0);
    EXPECT_EQ(JniHelper::callStaticFloatMethod(c.cls, c.method, c.signature), 0.0f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(c.cls, c.method, c.signature), nullptr);
    EXPECT_EQ(JniHelper::callStaticObjectMethod(c.cls, c.method, c.signature), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    // The caller-side look-up must report failure and also leave classID null, so that no stale
    // class reference is mistaken for a found one.
    JniHelper::MethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "touches", "()I"), touches) << "the method ran anyway";
}

// Most entries spoil one part of a look-up that would otherwise work: touch exists as a static
// "()V" method, so "(I)V" and "()I" name overloads that are not there. hashCode does exist in
// Object, but as an instance method, which a static look-up must not find.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperFailedLookup,
    testing::Values(FailedLookup{"MissingClass", "com/wrenlib/NoSuchClass", "touch", "()V"},
                    FailedLookup{"DottedClassName", "com.wrenlib.host.testing.Echo", "touch", "()V"},
                    FailedLookup{"MissingMethod", kEcho, "noSuchMethod", "()V"},
                    FailedLookup{"WrongSignature", kEcho, "touch", "(I)V"},
                    FailedLookup{"WrongReturnInSignature", kEcho, "touch", "()I"},
                    FailedLookup{"MalformedSignature", kEcho, "touch", "(("},
                    FailedLookup{"InstanceMethodIsNotStatic", "java/lang/Object", "hashCode", "()I"},
                    FailedLookup{"NullClass", nullptr, "touch", "()V"},
                    FailedLookup{"NullMethod", kEcho, nullptr, "()V"},
                    FailedLookup{"NullSignature", kEcho, "touch", nullptr}),
    [](const testing::TestParamInfo<FailedLookup>& info) { return std::string(info.param.what); });

// Each failing call is followed by an exception check, because a Java exception left pending would
// disturb the JNI calls after it.
TEST_F(JniHelperTest, AJavaExceptionGivesTheNeutralValueAndIsCleared) {
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "fail", "()I"), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "failWithText", "()Ljava/lang/String;"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    // Integer.parseInt throws NumberFormatException for a bad text.
    EXPECT_EQ(JniHelper::callStaticIntMethod("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "12x"), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    // The same method with a good text gives its real value, so the 0 above came from the
    // exception and not from a broken look-up.
    EXPECT_EQ(JniHelper::callStaticIntMethod("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "-12"), -12);
}

// The VM turns hardware traps (null access, division by zero) into Java exceptions through its
// own signal handlers, also in compiled code; the embedding must leave those handlers working.
TEST_F(JniHelperTest, TrapsInJavaCodeBecomeJavaExceptions) {
    // The long run of ordinary calls gives the VM the chance to compile these methods, so that
    // later traps strike compiled code as well as interpreted code.
    for (int i = 0; i < 20000; ++i) {
        // ASSERT stops at the first wrong answer, which avoids thousands of repeated failures from
        // this loop.
        ASSERT_EQ(JniHelper::callStaticIntMethod(kEcho, "divide", "(II)I", i, 1), i);
        ASSERT_EQ(JniHelper::callStaticIntMethod(kEcho, "lengthOf", "(Ljava/lang/String;)I", "abc"), 3);
        // The traps come at i = 0, 1000 and so on up to 19000, twenty times in all. The first
        // comes before any warm-up, the last after many thousands of calls.
        if (i % 1000 == 0) {
            // Integer division by zero throws in Java, so the expected 0 is the bridge's neutral
            // value and not a quotient.
            ASSERT_EQ(JniHelper::callStaticIntMethod(kEcho, "divide", "(II)I", i, 0), 0);
            ASSERT_EQ(JniHelper::callStaticIntMethod(kEcho, "lengthOf", "(Ljava/lang/String;)I", nullptr), 0);
        }
    }
    EXPECT_FALSE(env->ExceptionCheck());
}

// Makes an exception pending straight through JNI, then expects the bridge to work and to leave
// none behind.
TEST_F(JniHelperTest, AnExceptionLeftPendingByOtherCodeDoesNotBreakTheNextCall) {
    jclass error = env->FindClass("java/lang/IllegalStateException");
    ASSERT_NE(error, nullptr);
    ASSERT_EQ(env->ThrowNew(error, "left over"), 0);
    // Deleting a local reference is one of the few JNI operations allowed while an exception is
    // pending.
    env->DeleteLocalRef(error);
    // The sum 3 differs from the neutral 0, which proves that Java ran despite the leftover
    // exception.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "add", "(II)I", 1, 2), 3);
    EXPECT_FALSE(env->ExceptionCheck());
}

// A signature that returns Object is accepted for a string call, so the kind of the returned
// object has to be judged at run time.
TEST_F(JniHelperTest, AStringResultThatIsNotAJavaStringIsNull) {
    EXPECT_EQ(JniHelper::callStaticStringMethod(kEcho, "notAString", "()Ljava/lang/Object;"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

// An object result belongs to the caller, who must release it with deleteGlobalRef. A global
// reference stays valid outside the local frame it was made in, and on other threads.
TEST_F(JniHelperTest, AKeptObjectIsAGlobalReference) {
    jobject kept = JniHelper::callStaticObjectMethod(kEcho, "makeObject", "(Ljava/lang/String;)Ljava/lang/Object;", "kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(env->GetObjectRefType(kept), JNIGlobalRefType);
    engine::String* text = JniHelper::callStaticStringMethod(kEcho, "objectText", "(Ljava/lang/Object;)Ljava/lang/String;", kept);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "kept");
    // The second reference is a separate handle to the same object, so it needs its own
    // deleteGlobalRef, and the comparison has to come before either is released.
    jobject second = JniHelper::newGlobalRef(kept);
    EXPECT_TRUE(env->IsSameObject(kept, second));
    JniHelper::deleteGlobalRef(second);
    JniHelper::deleteGlobalRef(kept);
    JniHelper::deleteGlobalRef(nullptr); // harmless
}

// The text is a std::string because a plain char pointer would end at the zero byte in the
// EmbeddedNul case.
struct Text {
    const char* what;
    std::string utf8;
    const char* measure; // UTF-16 units / code points on the Java side
};

class JniHelperRoundTrip : public JniHelperTest, public testing::WithParamInterface<Text> {};

// The round trip alone could hide two conversion errors that cancel out, so Java also reports the
// lengths it sees.
TEST_P(JniHelperRoundTrip, TextSurvivesJavaUnchanged) {
    const Text& t = GetParam();
    EXPECT_EQ(echo(t.utf8), t.utf8);
    EXPECT_EQ(javaSide("measure", t.utf8), t.measure);
}

// A character above U+FFFF takes two UTF-16 units, so the two emoji give 4/2. The emoji sequence
// looks like two pictures but holds four such code points, hence 8/4. LastCodePoints joins U+FFFF,
// one unit, with U+10FFFF, two units, for 3/2.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperRoundTrip,
    testing::Values(Text{"Empty", "", "0/0"}, Text{"Ascii", "Ladybug Brain", "13/13"},
                    Text{"German", "Grüße aus Köln, Öl & Maß", "24/24"},
                    Text{"Russian", "Привет, мир", "11/11"},
                    Text{"Cjk", "你好世界こんにちは", "9/9"},
                    Text{"Emoji", "🐞😀", "4/2"},
                    Text{"EmojiSequence", "👍🏽🇩🇪", "8/4"},
                    Text{"Mixed", "Käfer жук 瓢虫 🐞!", "16/15"},
                    Text{"EmbeddedNul", std::string("a\0b", 3), "3/3"},
                    Text{"LastCodePoints", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "3/2"}),
    [](const testing::TestParamInfo<Text>& info) { return std::string(info.param.what); });

// codePoints lists what Java receives, as lower-case hexadecimal numbers separated by spaces; fffd
// is the replacement character.
struct BrokenUtf8 {
    const char* what;
    std::string bytes;
    const char* codePoints;
};

class JniHelperBrokenUtf8 : public JniHelperTest, public testing::WithParamInterface<BrokenUtf8> {};

// Checks the way into Java only, since the broken bytes cannot come back unchanged.
TEST_P(JniHelperBrokenUtf8, BecomesReplacementCharacters) {
    const BrokenUtf8& c = GetParam();
    EXPECT_EQ(javaSide("codePoints", c.bytes), c.codePoints);
}

// A sequence that starts well and breaks off becomes one fffd: the three bytes of TruncatedEmoji
// give one. Bytes that cannot begin or continue a valid sequence count singly, so the surrogate ED
// A0 80 gives three. In BrokenThenGood, decoding resumes at the second E2 and still finds 20ac.
// The literal in InvalidByte is split because b is a hexadecimal digit and would be read as part
// of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperBrokenUtf8,
    testing::Values(BrokenUtf8{"StrayContinuation", "a\x80z", "61 fffd 7a"},
                    BrokenUtf8{"InvalidByte", "a\xFF" "b", "61 fffd 62"},
                    BrokenUtf8{"TruncatedAtEnd", "a\xC3", "61 fffd"},
                    BrokenUtf8{"TruncatedEmoji", "\xF0\x9F\x90" "x", "fffd 78"},
                    BrokenUtf8{"Overlong", "\xC0\xAF", "fffd fffd"},
                    BrokenUtf8{"OverlongThreeBytes", "\xE0\x80\xAF", "fffd fffd fffd"},
                    BrokenUtf8{"Surrogate", "\xED\xA0\x80", "fffd fffd fffd"},
                    BrokenUtf8{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "fffd fffd fffd fffd"},
                    BrokenUtf8{"ModifiedUtf8Nul", "\xC0\x80", "fffd fffd"},
                    BrokenUtf8{"BrokenThenGood", "\xE2\x82" "\xE2\x82\xAC", "fffd 20ac"}),
    [](const testing::TestParamInfo<BrokenUtf8>& info) { return std::string(info.param.what); });

// Calls the converters directly and so runs without the JVM fixture.
TEST(JniHelperUtf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A high surrogate at the end of the text has no partner; EF BF BD is the UTF-8 form of
    // U+FFFD.
    EXPECT_EQ(JniHelper::utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
    // The low surrogate is built apart from the letter, because b after a hexadecimal escape would
    // be taken as another digit.
    EXPECT_EQ(JniHelper::utf16ToUtf8(std::u16string(1, u'\xDC00') + u"b"), "\xEF\xBF\xBD" "b");
    // The pair joins to 0x10000 + (0x3D << 10) + 0x1E = 0x1F41E, one code point; the next check
    // takes the same path backwards.
    EXPECT_EQ(JniHelper::utf16ToUtf8(u"\xD83D\xDC1E"), "🐞");
    EXPECT_EQ(JniHelper::utf8ToUtf16("🐞"), u"\xD83D\xDC1E");
}

// The VM complains (a "WARNING" line) when a local frame holds more references than it was
// sized for. The capacity it really allows is measured first; after many bridge calls inside
// such a frame, exactly the same number of references still fits, so no call left one behind.
class JniHelperLocalReferences : public JniHelperTest {
protected:
    // References that fit in a fresh frame of 16 before the VM complains.
    int measureCapacity() {
        // The limit of 4096 ends the loop when the VM stays silent, and the caller treats that
        // value as a failed measurement. The reference that sets off the warning is not counted.
        int fitted = 0;
        for (; fitted < 4096; ++fitted) {
            // The result is dropped on purpose: its local reference still occupies the frame until
            // the frame is popped.
            env->NewStringUTF("x");
            if (!lbtest::jvmWarnings().empty()) break;
        }
        // Measuring causes a warning itself, so it is wiped to keep later checks for warnings
        // meaningful.
        lbtest::resetJvmWarnings();
        return fitted;
    }
};

// Uses three frames of equal size: one to learn the capacity, one to show that leaks are visible,
// and one to run the bridge calls in.
TEST_F(JniHelperLocalReferences, ManyCallsLeaveTheCountWhereItWas) {
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const int capacity = measureCapacity();
    // Popping frees the references made while measuring; the null argument means that no object is
    // carried over to the outer frame.
    env->PopLocalFrame(nullptr);
    ASSERT_GT(capacity, 0);
    ASSERT_LT(capacity, 4096) << "the VM never complained about a full frame; the check cannot see leaks";

    // The measurement really sees a leak: two references kept before measuring leave two fewer.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    env->NewStringUTF("leak");
    env->NewStringUTF("leak");
    EXPECT_EQ(measureCapacity(), capacity - 2);
    env->PopLocalFrame(nullptr);

    // This frame stays open through the whole loop, so a reference left by any pass would still
    // fill it at the final measurement.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    // Each of the five branches runs 20000 times. One leaked reference per pass of a single branch
    // would exceed the capacity, which is below 4096.
    for (int i = 0; i < 100000; ++i) {
        // The scope ends with the pass, so autoreleased engine strings do not pile up over the
        // whole loop.
        engine::AutoreleasePoolScope inner;
        switch (i % 5) {
        case 0: ASSERT_NE(JniHelper::callStaticStringMethod(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "Käfer 🐞"), nullptr); break;
        case 1: ASSERT_EQ(JniHelper::callStaticIntMethod(kEcho, "add", "(II)I", i, 1), i + 1); break;
        // The answer is ignored because this branch is there for the two string arguments, whose
        // Java copies must be released too.
        case 2: JniHelper::callStaticBooleanMethod("com/wrenlib/wrExtrasHelper", "validateWithRegularExpression", "(Ljava/lang/String;Ljava/lang/String;)Z", "a", "b"); break;
        case 3: JniHelper::callStaticIntMethod(kEcho, "fail", "()I"); break;
        // The object is a global reference and is deleted at once, so this branch tests the local
        // references made on the way to it and those of a failed look-up.
        case 4: {
            jobject o = JniHelper::callStaticObjectMethod(kEcho, "makeObject", "(Ljava/lang/String;)Ljava/lang/Object;", "o");
            ASSERT_NE(o, nullptr);
            JniHelper::deleteGlobalRef(o);
            JniHelper::callStaticVoidMethod(kEcho, "noSuchMethod", "()V"); // failed look-up
            break;
        }
        }
    }
    // This check has to come before the measurement, which triggers a warning and then clears the
    // list.
    EXPECT_TRUE(lbtest::jvmWarnings().empty());
    EXPECT_EQ(measureCapacity(), capacity);
    env->PopLocalFrame(nullptr);
}

// The worker uses no env of its own, so the bridge has to find or attach one for that thread.
TEST_F(JniHelperTest, OtherThreadsAreAttachedOnDemand) {
    int result = 0;
    std::thread worker([&result] {
        // The worker opens its own pool scope, since the strings it receives are created on this
        // thread.
        engine::AutoreleasePoolScope pool;
        result = JniHelper::callStaticIntMethod(kEcho, "add", "(II)I", 20, 22);
        engine::String* s = JniHelper::callStaticStringMethod(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "жук");
        // A wrong text overwrites the sum with -1, so the single check after the join covers both
        // calls.
        if (s == nullptr || s->getString() != "жук") result = -1;
    });
    // Joining before the read makes the worker's write to result visible and keeps the captured
    // variable alive while it is used.
    worker.join();
    EXPECT_EQ(result, 42);
}

// Which C++ argument types fit which signatures. A literal signature that does not fit stops
// the compilation at the call (the same check, run by the compiler); these pin the rules.
namespace fits {
using engine::jni::Result;
using engine::jni::signatureFits;
// The fixed underlying type short makes the enum count as a 16-bit integer in the width rule.
enum Small : short { kSmall = 3 };
// Integers go to any integer type at least as wide; float also to double; texts to strings.
static_assert(signatureFits<Result::Long, int>("(J)J"));
static_assert(signatureFits<Result::Long, unsigned char>("(J)J"));
static_assert(signatureFits<Result::Int, short, Small>("(II)I"));
static_assert(signatureFits<Result::Void, float, double>("(DD)V"));
// Six text types face six String parameters, as the number of arguments must match too.
static_assert(signatureFits<Result::Void, const char*, std::string, std::string_view, engine::String*, const engine::String*,
                            std::nullptr_t>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                            "Ljava/lang/String;Ljava/lang/String;)V"));
// A C++ text may go to an Object parameter, while JNI handles such as jobject and jstring are
// accepted for any reference type, arrays included; their real class is not compared.
static_assert(signatureFits<Result::Void, const char*, jobject, jstring>("(Ljava/lang/Object;Lcom/x/Y;[I)V"));
static_assert(signatureFits<Result::String>("()Ljava/lang/Object;"));
static_assert(signatureFits<Result::Object>("()[Ljava/lang/String;"));
// Refused: narrowing, the wrong kind, the wrong count, the wrong result, malformed text.
static_assert(!signatureFits<Result::Void, double>("(F)V"));
static_assert(!signatureFits<Result::Void, int64_t>("(I)V"));
static_assert(!signatureFits<Result::Void, int>("(F)V"));
static_assert(!signatureFits<Result::Void, float>("(J)V"));
static_assert(!signatureFits<Result::Void, const char*>("(J)V"));
// Boolean stands apart from the integers in both directions: an int does not fit Z, and a bool
// does not fit I.
static_assert(!signatureFits<Result::Void, int>("(Z)V"));
static_assert(!signatureFits<Result::Void, bool>("(I)V"));
// A C++ text becomes a Java string, so it is refused for a parameter of an unrelated class.
static_assert(!signatureFits<Result::Void, const char*>("(Lcom/x/Y;)V"));
static_assert(!signatureFits<Result::Void, int>("(Ljava/lang/String;)V"));
static_assert(!signatureFits<Result::Void, int>("()V"));
static_assert(!signatureFits<Result::Void>("(I)V"));
static_assert(!signatureFits<Result::Int>("()V"));
static_assert(!signatureFits<Result::Void>("()I"));
static_assert(!signatureFits<Result::Long>("()I"));
// The class name lacks its closing semicolon; the lines after it try a trailing space, void as a
// parameter, a missing result and an empty text.
static_assert(!signatureFits<Result::Void, jobject>("(Ljava/lang/Object)V"));
static_assert(!signatureFits<Result::Void>("()V "));
static_assert(!signatureFits<Result::Void>("(V)V"));
static_assert(!signatureFits<Result::Void>("()"));
static_assert(!signatureFits<Result::Void>(""));
} // namespace fits

// Each argument reaches Java as its parameter's type, whatever its C++ type: an int for "J" is
// a whole 64-bit long, a float for "D" a double (the varargs forms would read garbage).
TEST_F(JniHelperTest, ArgumentsAreConvertedAsTheSignatureSays) {
    EXPECT_EQ(JniHelper::callStaticLongMethod(kEcho, "twice", "(J)J", 21), 42);
    EXPECT_EQ(JniHelper::callStaticLongMethod(kEcho, "twice", "(J)J", -21), -42);
    // 200 has the top bit of its byte set. Widened as unsigned it doubles to 400; read as a signed
    // byte it would be -56 and give -112.
    EXPECT_EQ(JniHelper::callStaticLongMethod(kEcho, "twice", "(J)J", static_cast<unsigned char>(200)), 400);
    // The short -2 and the enum value 3 both widen to int and add up to 1.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "add", "(II)I", static_cast<short>(-2), fits::kSmall), 1);
    // Here 'A' goes to an int parameter and prints as 65, the int -7 fills a long, and 0.5f fills
    // a double without losing precision.
    engine::String* all = JniHelper::callStaticStringMethod(
        kEcho, "describe", "(Ljava/lang/String;IJZFD)Ljava/lang/String;", std::string("s"), 'A', -7, true, 0.25f, 0.5f);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getString(), "s|65|-7|true|0.25|0.5");
}

// The journal spells out the type of each argument: the int 2 is recorded as 2L and the float
// 0.25f as 0.25d, so the conversion itself is visible. The comparison also demands that this is
// the sole entry.
TEST_F(JniHelperTest, ArgumentsReachTheScriptedBackendAsTheirParameterTypes) {
    JniHelper::callStaticIntMethod("com/wrenlib/host/testing/Probe", "count", "(Ljava/lang/String;IJFD)I", "t", 1, 2, 0.5f,
                                   0.25f);
    EXPECT_EQ(lbtest::host::journal(), std::vector<std::string>{"Probe.count(\"t\", 1, 2L, 0.5f, 0.25d)"});
}

struct Refused {
    const char* what;
    const char* signature;
};

class JniHelperRefused : public JniHelperTest, public testing::WithParamInterface<Refused> {};

// A signature known only when the call runs is checked then: arguments that do not fit make the
// call answer its neutral value, and Java is not called at all.
TEST_P(JniHelperRefused, ArgumentsThatDoNotFitAreNotPassed) {
    const char* signature = GetParam().signature;
    // The scripted answer 7 differs from the neutral 0, so a call that wrongly reached Java would
    // be noticed by its result as well as by the journal.
    lbtest::host::answerInt("Probe", "count", 7);
    EXPECT_EQ(JniHelper::callStaticIntMethod("com/wrenlib/host/testing/Probe", "count", signature, "t", 1, int64_t{2},
                                             0.5f, 0.25),
              0);
    EXPECT_FALSE(env->ExceptionCheck());
    // The journal has to be checked before the fitting call below, which does reach Java.
    EXPECT_TRUE(lbtest::host::journal().empty()) << "Java was called";
    // The same arguments with a matching signature return 7, which shows that the refusal came
    // from the signature and not from the values or the scripted answer.
    const char* fitting = "(Ljava/lang/String;IJFD)I";
    EXPECT_EQ(JniHelper::callStaticIntMethod("com/wrenlib/host/testing/Probe", "count", fitting, "t", 1, int64_t{2}, 0.5f,
                                             0.25),
              7);
}

// The arguments are a text, an int, a 64-bit integer, a float and a double, and the cases change
// the signature around them. TooManyArguments declares four parameters for these five,
// TooFewArguments declares six, and WrongResult asks for a long in an int call.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperRefused,
    testing::Values(Refused{"LongForInt", "(Ljava/lang/String;IIFD)I"}, Refused{"DoubleForFloat", "(Ljava/lang/String;IJFF)I"},
                    Refused{"TextForInt", "(IIJFD)I"}, Refused{"IntForText", "(Ljava/lang/String;Ljava/lang/String;JFD)I"},
                    Refused{"FloatForBoolean", "(Ljava/lang/String;IJZD)I"},
                    Refused{"TooManyArguments", "(Ljava/lang/String;IJF)I"},
                    Refused{"TooFewArguments", "(Ljava/lang/String;IJFDI)I"},
                    Refused{"WrongResult", "(Ljava/lang/String;IJFD)J"}, Refused{"Unterminated", "(Ljava/lang/String;IJFD"},
                    Refused{"UnterminatedClass", "(Ljava/lang/String IJFD)I"}, Refused{"Null", nullptr}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.what); });

// Its parameters and result have to agree with the "(I)I" it is registered under, because the cast
// to void* removes the compiler's check.
jint JNICALL nativeTwice(JNIEnv*, jclass, jint value) { return value * 2; }

TEST_F(JniHelperTest, RegisteredNativesAreCalledFromJava) {
    ASSERT_TRUE(lbtest::registerNatives(kEcho, {{const_cast<char*>("nativeTwice"), const_cast<char*>("(I)I"),
                                                 reinterpret_cast<void*>(&nativeTwice)}}));
    // The native function turns 20 into 40 and the Java side adds the last 1, so 41 shows that the
    // call went through both.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kEcho, "callNative", "(I)I", 20), 41);
    // Java declares no native method of this name, so registration must return false and also
    // clear the exception that JNI raises for it.
    EXPECT_FALSE(lbtest::registerNatives(kEcho, {{const_cast<char*>("noSuchNative"), const_cast<char*>("()V"),
                                                  reinterpret_cast<void*>(&nativeTwice)}}));
    EXPECT_FALSE(env->ExceptionCheck());
}

} // namespace
