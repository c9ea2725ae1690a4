#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class String;

// The bridge to the host's Java side. The VM is handed over once (JNI_OnLoad, or the test
// support); every call then looks its static method up afresh by class ("com/x/Y" form), name and
// JNI signature. A failed look-up or a Java exception makes the call answer its neutral value
// (nothing, false, 0, null); no call ever leaves a Java exception pending, and every local
// reference a call makes is released before it returns.
//
// Texts cross as real UTF-8 in both directions (characters outside the BMP included); the JNI
// "UTF" functions, which speak modified UTF-8, are never used.
//
// Argument types of the call helpers: const char* / std::string / std::string_view /
// engine::String* (a Java string; a null pointer gives a null Java string), bool, int, int64_t /
// long / long long (jlong), float, double, jobject (passed as it is), nullptr (a null object).
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when it is not attached yet (it is
    // detached again when the thread ends). Null when there is no VM or attaching fails.
    static JNIEnv* getEnv();

    // A resolved static method. classID is a local reference owned by the caller.
    struct MethodInfo {
        JNIEnv* env = nullptr;
        jclass classID = nullptr;
        jmethodID methodID = nullptr;
    };
    // Looks the static method up; false (and no exception pending, nothing to release) when the
    // class or the method cannot be found.
    static bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // Binds Java native methods of the class ("com/x/Y" form) to functions. Natives are bound
    // this way (from JNI_OnLoad, or by a test that links the libraries statically) because a
    // statically linked binary cannot be searched by name. False, with no exception pending,
    // when there is no environment, the class is missing or a method is not declared native.
    static bool registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count);

    // UTF-8 <-> UTF-16. Malformed UTF-8 (bad or truncated sequences, overlong forms, surrogates,
    // values past U+10FFFF) becomes U+FFFD; an unpaired surrogate in UTF-16 becomes U+FFFD too.
    static std::u16string utf8ToUtf16(std::string_view utf8);
    static std::string utf16ToUtf8(std::u16string_view utf16);
    // A new local Java string from UTF-8 (null only when the VM cannot make one).
    static jstring newJavaString(JNIEnv* env, std::string_view utf8);
    // The UTF-8 text of a Java string; empty for null.
    static std::string javaStringToString(JNIEnv* env, jstring text);

    // Global references for Java objects that native code keeps.
    static jobject newGlobalRef(jobject object);
    static void deleteGlobalRef(jobject object);

    // Calls of static methods. Neutral value on any failure.
    template <typename... Args>
    static void callStaticVoidMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    template <typename... Args>
    static bool callStaticBooleanMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    template <typename... Args>
    static int callStaticIntMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    template <typename... Args>
    static int64_t callStaticLongMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    template <typename... Args>
    static float callStaticFloatMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    // The returned Java string copied into an autoreleased engine string; null when the call
    // failed or Java returned null.
    template <typename... Args>
    static String* callStaticStringMethod(const char* cls, const char* method, const char* signature, Args&&... args);
    // The returned object as a new global reference (drop it with deleteGlobalRef); null when the
    // call failed or Java returned null.
    template <typename... Args>
    static jobject callStaticObjectMethod(const char* cls, const char* method, const char* signature, Args&&... args);

private:
    enum class Result { Void, Boolean, Int, Long, Float, String, Object };
    struct Outcome {
        bool ok = false;
        jvalue value{};
        String* string = nullptr; // for Result::String
    };

    // The whole call happens inside one local frame, so the class reference, each argument's Java
    // string and the result's local reference go when the frame is popped; invoke() copies a
    // string result into an engine string and makes an object result a global reference first.
    template <typename... Args>
    static Outcome call(Result kind, const char* cls, const char* method, const char* signature, Args&&... args);
    static Outcome invoke(const MethodInfo& info, Result kind, const jvalue* args);
    static bool pushFrame(JNIEnv* env, int capacity);
    static void popFrame(JNIEnv* env);

    static jvalue toJava(JNIEnv* env, const char* text);
    static jvalue toJava(JNIEnv* env, const std::string& text) { return toJava(env, std::string_view(text)); }
    static jvalue toJava(JNIEnv* env, std::string_view text);
    static jvalue toJava(JNIEnv* env, const String* text);
    static jvalue toJava(JNIEnv*, std::nullptr_t) { jvalue v; v.l = nullptr; return v; }
    static jvalue toJava(JNIEnv*, jobject object) { jvalue v; v.l = object; return v; }
    template <typename T>
    static std::enable_if_t<std::is_arithmetic_v<std::remove_cvref_t<T>>, jvalue> toJava(JNIEnv*, T value);
};

template <typename T>
std::enable_if_t<std::is_arithmetic_v<std::remove_cvref_t<T>>, jvalue> JniHelper::toJava(JNIEnv*, T value) {
    using V = std::remove_cvref_t<T>;
    jvalue v;
    if constexpr (std::is_same_v<V, bool>) {
        v.z = value ? JNI_TRUE : JNI_FALSE;
    } else if constexpr (std::is_same_v<V, float>) {
        v.f = value;
    } else if constexpr (std::is_same_v<V, double>) {
        v.d = value;
    } else if constexpr (sizeof(V) <= sizeof(jint)) {
        v.i = static_cast<jint>(value);
    } else {
        v.j = static_cast<jlong>(value);
    }
    return v;
}

template <typename... Args>
JniHelper::Outcome JniHelper::call(Result kind, const char* cls, const char* method, const char* signature,
                                   Args&&... args) {
    Outcome outcome;
    JNIEnv* env = getEnv();
    if (env == nullptr) return outcome;
    // An exception some other code left pending would make every JNI call below invalid.
    clearException(env);
    if (!pushFrame(env, 8 + static_cast<int>(sizeof...(Args)))) return outcome;
    MethodInfo info;
    if (getStaticMethodInfo(info, cls, method, signature)) {
        if constexpr (sizeof...(Args) == 0) {
            outcome = invoke(info, kind, nullptr);
        } else {
            const jvalue values[] = {toJava(env, std::forward<Args>(args))...};
            outcome = invoke(info, kind, values);
        }
    }
    popFrame(env);
    return outcome;
}

template <typename... Args>
void JniHelper::callStaticVoidMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    call(Result::Void, cls, method, signature, std::forward<Args>(args)...);
}

template <typename... Args>
bool JniHelper::callStaticBooleanMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::Boolean, cls, method, signature, std::forward<Args>(args)...);
    return o.ok && o.value.z != JNI_FALSE;
}

template <typename... Args>
int JniHelper::callStaticIntMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::Int, cls, method, signature, std::forward<Args>(args)...);
    return o.ok ? o.value.i : 0;
}

template <typename... Args>
int64_t JniHelper::callStaticLongMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::Long, cls, method, signature, std::forward<Args>(args)...);
    return o.ok ? o.value.j : 0;
}

template <typename... Args>
float JniHelper::callStaticFloatMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::Float, cls, method, signature, std::forward<Args>(args)...);
    return o.ok ? o.value.f : 0.0f;
}

template <typename... Args>
String* JniHelper::callStaticStringMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::String, cls, method, signature, std::forward<Args>(args)...);
    return o.ok ? o.string : nullptr;
}

template <typename... Args>
jobject JniHelper::callStaticObjectMethod(const char* cls, const char* method, const char* signature, Args&&... args) {
    const Outcome o = call(Result::Object, cls, method, signature, std::forward<Args>(args)...);
    return o.ok ? o.value.l : nullptr;
}

} // namespace engine
