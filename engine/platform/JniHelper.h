#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class String;

// Reading JNI type signatures, and which C++ argument types fit which Java parameter types.
namespace jni {

// What a call helper expects the method to return.
enum class Result { Void, Boolean, Int, Long, Float, String, Object };

// A Java type of a signature.
enum class Kind {
    Boolean, Byte, Char, Short, Int, Long, Float, Double, Void,
    String,     // java.lang.String
    StringLike, // java.lang.Object or java.lang.CharSequence: a Java string fits
    Object,     // any other class
    Array,
};

constexpr bool sameText(const char* begin, const char* end, const char* text) {
    for (; begin != end; ++begin, ++text) {
        if (*text == '\0' || *begin != *text) return false;
    }
    return *text == '\0';
}

// Reads one type at p; the position after it, or null when p holds no well-formed type.
constexpr const char* parseType(const char* p, Kind& kind) {
    if (p == nullptr) return nullptr;
    switch (*p) {
    case 'Z': kind = Kind::Boolean; return p + 1;
    case 'B': kind = Kind::Byte; return p + 1;
    case 'C': kind = Kind::Char; return p + 1;
    case 'S': kind = Kind::Short; return p + 1;
    case 'I': kind = Kind::Int; return p + 1;
    case 'J': kind = Kind::Long; return p + 1;
    case 'F': kind = Kind::Float; return p + 1;
    case 'D': kind = Kind::Double; return p + 1;
    case 'V': kind = Kind::Void; return p + 1;
    case 'L': {
        const char* name = p + 1;
        const char* q = name;
        while (*q != '\0' && *q != ';' && *q != '(' && *q != ')') ++q;
        if (*q != ';' || q == name) return nullptr;
        if (sameText(name, q, "java/lang/String")) {
            kind = Kind::String;
        } else if (sameText(name, q, "java/lang/Object") || sameText(name, q, "java/lang/CharSequence")) {
            kind = Kind::StringLike;
        } else {
            kind = Kind::Object;
        }
        return q + 1;
    }
    case '[': {
        Kind element = Kind::Void;
        const char* q = parseType(p + 1, element);
        if (q == nullptr || element == Kind::Void) return nullptr;
        kind = Kind::Array;
        return q;
    }
    default: return nullptr;
    }
}

template <typename T>
inline constexpr bool isStringArgument =
    std::is_same_v<T, const char*> || std::is_same_v<T, char*> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::string_view> || std::is_same_v<T, String*> || std::is_same_v<T, const String*>;

template <typename T>
inline constexpr bool isObjectArgument =
    std::is_pointer_v<T> && std::is_convertible_v<T, jobject> && !isStringArgument<T>;

template <typename T>
constexpr bool integralFits(std::size_t size) {
    if constexpr (std::is_enum_v<T>) {
        return sizeof(std::underlying_type_t<T>) <= size;
    } else {
        return std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= size;
    }
}

// Whether an argument of type T (decayed) may be passed for a parameter of the kind: integers
// for integer kinds no narrower than the argument, float for "F", float or double for "D", bool
// for "Z", texts for strings, Java references (or nullptr) for references.
template <typename T>
constexpr bool argumentFits(Kind kind) {
    switch (kind) {
    case Kind::Boolean: return std::is_same_v<T, bool>;
    case Kind::Byte: return integralFits<T>(sizeof(jbyte));
    case Kind::Char: return integralFits<T>(sizeof(jchar));
    case Kind::Short: return integralFits<T>(sizeof(jshort));
    case Kind::Int: return integralFits<T>(sizeof(jint));
    case Kind::Long: return integralFits<T>(sizeof(jlong));
    case Kind::Float: return std::is_same_v<T, float>;
    case Kind::Double: return std::is_same_v<T, float> || std::is_same_v<T, double>;
    case Kind::Void: return false;
    case Kind::String:
    case Kind::StringLike: return isStringArgument<T> || isObjectArgument<T> || std::is_same_v<T, std::nullptr_t>;
    case Kind::Object:
    case Kind::Array: return isObjectArgument<T> || std::is_same_v<T, std::nullptr_t>;
    }
    return false;
}

constexpr bool resultFits(Result result, Kind kind) {
    switch (result) {
    case Result::Void: return kind == Kind::Void;
    case Result::Boolean: return kind == Kind::Boolean;
    case Result::Int: return kind == Kind::Int || kind == Kind::Short || kind == Kind::Char || kind == Kind::Byte;
    case Result::Long: return kind == Kind::Long;
    case Result::Float: return kind == Kind::Float;
    case Result::String: return kind == Kind::String || kind == Kind::StringLike;
    case Result::Object: return kind == Kind::String || kind == Kind::StringLike || kind == Kind::Object || kind == Kind::Array;
    }
    return false;
}

template <typename T>
constexpr bool nextParameterFits(const char*& p) {
    if (p == nullptr || *p == ')') return false;
    Kind kind = Kind::Void;
    p = parseType(p, kind);
    return p != nullptr && kind != Kind::Void && argumentFits<T>(kind);
}

// Whether the signature is well formed, takes exactly the arguments' number of parameters, each
// argument fits its parameter, and the method returns what the helper expects.
template <Result R, typename... Args>
constexpr bool signatureFits(const char* signature) {
    if (signature == nullptr || *signature != '(') return false;
    const char* p = signature + 1;
    bool fits = true;
    ((fits = fits && nextParameterFits<std::decay_t<Args>>(p)), ...);
    if (!fits || p == nullptr || *p != ')') return false;
    Kind result = Kind::Void;
    p = parseType(p + 1, result);
    return p != nullptr && *p == '\0' && resultFits(R, result);
}

// The kinds of the first `count` parameters, in order (the signature already fits).
constexpr void parameterKinds(const char* signature, Kind* kinds, std::size_t count) {
    const char* p = signature + 1;
    for (std::size_t i = 0; i < count; ++i) p = parseType(p, kinds[i]);
}

// Not constexpr on purpose: a literal signature that the arguments do not fit calls it during
// constant evaluation, which stops the compilation at the call.
void argumentsDoNotFitTheSignature();

// A signature given to a call helper, checked against the helper's result and the arguments'
// C++ types. A string literal (or a constexpr char array) is checked at compile time: a
// mismatch does not compile. A signature in a pointer variable is checked when the call runs: a
// mismatch makes the call answer its neutral value without calling Java.
template <Result R, typename... Args>
class Signature {
public:
    template <std::size_t N>
    consteval Signature(const char (&text)[N]) : m_text(text), m_fits(true) { // NOLINT: implicit by design
        if (!signatureFits<R, Args...>(text)) argumentsDoNotFitTheSignature();
    }
    template <typename P>
        requires(std::is_same_v<P, const char*> || std::is_same_v<P, char*>)
    Signature(const P& text) : m_text(text), m_fits(signatureFits<R, Args...>(text)) {} // NOLINT: implicit by design

    const char* text() const { return m_text; }
    bool fits() const { return m_fits; }

private:
    const char* m_text;
    bool m_fits;
};

template <Result R, typename... Args>
using SignatureFor = Signature<R, std::type_identity_t<Args>...>;

} // namespace jni

// The bridge to the host's Java side. The VM is handed over once (JNI_OnLoad, or the test
// support); every call then looks its static method up afresh by class ("com/x/Y" form), name and
// JNI signature. A failed look-up or a Java exception makes the call answer its neutral value
// (nothing, false, 0, null); no call ever leaves a Java exception pending, and every local
// reference a call makes is released before it returns.
//
// Texts cross as real UTF-8 in both directions (characters outside the BMP included); the JNI
// "UTF" functions, which speak modified UTF-8, are never used.
//
// Arguments are converted as the method's JNI signature says, never as their C++ type would
// suggest (see jni::argumentFits): an int passed for "J" becomes a 64-bit jlong, a float for "D"
// a double. Texts (const char*, std::string, std::string_view, engine::String*; a null pointer
// gives a null Java string) go to "Ljava/lang/String;" (or Object / CharSequence), Java
// references and nullptr to any reference type. Arguments that do not fit (a double for "F", an
// int64_t for "I", a text for "J", too many or too few, a helper of another result type) are
// refused: at compile time for a literal signature, else by answering the neutral value without
// calling Java.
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
    // Whether the class has the static method: the look-up a call would make, without the call.
    static bool hasStaticMethod(const char* className, const char* methodName, const char* signature);

    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // Binds Java native methods of the class ("com/x/Y" form) to functions. Natives are bound
    // this way (from JNI_OnLoad, or by a test that links the libraries statically) because a
    // statically linked binary cannot be searched by name. False, with no exception pending,
    // when there is no environment, the class is missing or a method is not declared native.
    static bool registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count);
    template <std::size_t N>
    static bool registerNatives(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
        return registerNatives(env, className, methods, static_cast<int>(N));
    }
    // One entry of a natives table: the Java name, its JNI signature and the function.
    template <typename F>
    static JNINativeMethod nativeMethod(const char* name, const char* signature, F* function) {
        return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
    }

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
    static void callStaticVoidMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Void, Args...> signature, Args&&... args);
    template <typename... Args>
    static bool callStaticBooleanMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Boolean, Args...> signature, Args&&... args);
    template <typename... Args>
    static int callStaticIntMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Int, Args...> signature, Args&&... args);
    template <typename... Args>
    static int64_t callStaticLongMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Long, Args...> signature, Args&&... args);
    template <typename... Args>
    static float callStaticFloatMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Float, Args...> signature, Args&&... args);
    // The returned Java string copied into an autoreleased engine string; null when the call
    // failed or Java returned null.
    template <typename... Args>
    static String* callStaticStringMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::String, Args...> signature, Args&&... args);
    // The returned object as a new global reference (drop it with deleteGlobalRef); null when the
    // call failed or Java returned null.
    template <typename... Args>
    static jobject callStaticObjectMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Object, Args...> signature, Args&&... args);

private:
    struct Outcome {
        bool ok = false;
        jvalue value{};
        String* string = nullptr; // for Result::String
    };

    // The whole call happens inside one local frame, so the class reference, each argument's Java
    // string and the result's local reference go when the frame is popped; invoke() copies a
    // string result into an engine string and makes an object result a global reference first.
    template <typename... Args>
    static Outcome call(jni::Result kind, const char* cls, const char* method, const char* signature, bool fits,
                        Args&&... args);
    static Outcome invoke(const MethodInfo& info, jni::Result kind, const jvalue* args);
    static bool pushFrame(JNIEnv* env, int capacity);
    static void popFrame(JNIEnv* env);

    static jobject stringToJava(JNIEnv* env, const char* text);
    static jobject stringToJava(JNIEnv* env, const std::string& text) { return stringToJava(env, std::string_view(text)); }
    static jobject stringToJava(JNIEnv* env, std::string_view text);
    static jobject stringToJava(JNIEnv* env, const String* text);
    // The argument as the parameter's kind says (the signature fits the arguments).
    template <typename T>
    static jvalue toJava(JNIEnv* env, jni::Kind kind, T&& value);
};

template <typename T>
jvalue JniHelper::toJava(JNIEnv* env, jni::Kind kind, T&& value) {
    using V = std::decay_t<T>;
    jvalue v{};
    if constexpr (jni::isStringArgument<V>) {
        v.l = stringToJava(env, value);
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        v.l = nullptr;
    } else if constexpr (jni::isObjectArgument<V>) {
        v.l = value;
    } else if constexpr (std::is_same_v<V, bool>) {
        v.z = value ? JNI_TRUE : JNI_FALSE;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (kind == jni::Kind::Float) v.f = static_cast<jfloat>(value);
        if (kind == jni::Kind::Double) v.d = static_cast<jdouble>(value);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        switch (kind) {
        case jni::Kind::Byte: v.b = static_cast<jbyte>(value); break;
        case jni::Kind::Char: v.c = static_cast<jchar>(value); break;
        case jni::Kind::Short: v.s = static_cast<jshort>(value); break;
        case jni::Kind::Int: v.i = static_cast<jint>(value); break;
        case jni::Kind::Long: v.j = static_cast<jlong>(value); break;
        default: break;
        }
    }
    return v;
}

template <typename... Args>
JniHelper::Outcome JniHelper::call(jni::Result kind, const char* cls, const char* method, const char* signature,
                                   bool fits, Args&&... args) {
    Outcome outcome;
    // Arguments that do not fit the signature would be read as something else: no call.
    if (!fits) return outcome;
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
            jni::Kind kinds[sizeof...(Args)] = {};
            jni::parameterKinds(signature, kinds, sizeof...(Args));
            std::size_t index = 0;
            const jvalue values[] = {toJava(env, kinds[index++], std::forward<Args>(args))...};
            outcome = invoke(info, kind, values);
        }
    }
    popFrame(env);
    return outcome;
}

template <typename... Args>
void JniHelper::callStaticVoidMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Void, Args...> signature, Args&&... args) {
    call(jni::Result::Void, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
}

template <typename... Args>
bool JniHelper::callStaticBooleanMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Boolean, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::Boolean, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok && o.value.z != JNI_FALSE;
}

template <typename... Args>
int JniHelper::callStaticIntMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Int, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::Int, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok ? o.value.i : 0;
}

template <typename... Args>
int64_t JniHelper::callStaticLongMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Long, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::Long, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok ? o.value.j : 0;
}

template <typename... Args>
float JniHelper::callStaticFloatMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Float, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::Float, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok ? o.value.f : 0.0f;
}

template <typename... Args>
String* JniHelper::callStaticStringMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::String, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::String, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok ? o.string : nullptr;
}

template <typename... Args>
jobject JniHelper::callStaticObjectMethod(const char* cls, const char* method,
            jni::SignatureFor<jni::Result::Object, Args...> signature, Args&&... args) {
    const Outcome o = call(jni::Result::Object, cls, method, signature.text(), signature.fits(), std::forward<Args>(args)...);
    return o.ok ? o.value.l : nullptr;
}

} // namespace engine
