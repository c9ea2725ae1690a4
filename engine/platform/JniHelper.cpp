/*
 * Lets C++ call static Java methods and converts text between UTF-8 and Java's UTF-16. The VM
 * stored by setJavaVM() is the shared starting point: getEnv() derives each thread's environment
 * from it, attaching the thread if needed. A call opens a local frame, looks the method up with
 * getStaticMethodInfo(), runs it through invoke() and pops the frame. invoke() must therefore turn
 * the result into something that outlives the frame before it returns. Exceptions are cleared
 * where they arise, since most JNI functions may not be called with one pending.
 */
#include "engine/platform/JniHelper.h"

#include "engine/base/String.h"

#include <atomic>

namespace engine {

namespace jni {

void argumentsDoNotFitTheSignature() {}

} // namespace jni

namespace {

// Atomic because any thread may read it in getEnv() while another stores it.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that getEnv() attached when the thread ends.
struct ThreadAttachment {
    // Stays null on threads that Java created or other code attached; those must not be detached
    // here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs as that thread ends; a native thread has to detach from
// the VM before it exits.
thread_local ThreadAttachment t_attachment;

// Below 0x10000, so it fits a single UTF-16 unit and can be cast to char16_t.
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Twenty bits remain, split ten and ten. U+1F600 leaves 0xF600, giving 0xD800 + 0x3D =
        // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The lead byte carries the top bits and each further byte six more: U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    const jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; other errors, such as an unsupported JNI
    // version, give null.
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    // Recorded only after this function attached the thread, which makes it responsible for
    // detaching.
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Reset first, so a failed look-up leaves null members and not those of an earlier one.
    info = MethodInfo{};
    if (className == nullptr || methodName == nullptr || signature == nullptr) return false;
    JNIEnv* env = getEnv();
    if (env == nullptr) return false;
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        clearException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    // A missing method gives null with an exception pending. The look-up can also run the class's
    // static initializer, which may throw. The clear inside the block serves the null case, where
    // the condition never reached its own.
    if (method == nullptr || clearException(env)) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    // The local reference passes to the caller: hasStaticMethod() deletes it, while a call lets
    // its frame release it.
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::hasStaticMethod(const char* className, const char* methodName, const char* signature) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature)) return false;
    info.env->DeleteLocalRef(info.classID);
    return true;
}

bool JniHelper::registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count) {
    if (env == nullptr || className == nullptr || (count > 0 && methods == nullptr)) return false;
    jclass cls = env->FindClass(className);
    if (cls == nullptr || clearException(env)) {
        clearException(env);
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    // The exception is cleared before the function returns, and its presence alone is enough to
    // report failure.
    const bool threw = clearException(env);
    env->DeleteLocalRef(cls);
    return ok && !threw;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Malformed input never fails the conversion; it yields replacement characters, and each pass of
// the loop consumes at least one byte.
std::u16string JniHelper::utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes, as four
    // bytes make at most two.
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned char b0 = byte(i);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // Length of the sequence and the allowed range of its second byte (this rules out
        // overlong forms, surrogates and values past U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            // Bytes 80 to C1 and F5 to FF cannot begin a valid sequence, so each is replaced by
            // itself.
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length; ++k) {
            if (i + k >= n) break;
            const unsigned char b = byte(i + k);
            // Only the second byte has the narrowed range. For E0 80 80 the first 80 is below A0,
            // so E0 is replaced alone, then each 80 as a stray byte: three replacements.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (k == length) {
            appendUtf16(out, cp);
        } else {
            // A broken sequence is replaced once; the byte that broke it starts anew.
            out.push_back(static_cast<char16_t>(kReplacement));
        }
        // k counts the bytes accepted, including the lead byte. In E2 82 41 the loop stops at 41
        // with k = 2: one replacement is written and 41 is read next as the letter A.
        i += k;
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size; a single unit can need three bytes, so the string may still grow.
    out.reserve(utf16.size());
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = utf16[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // falls through to the replacement.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The reverse of appendUtf16(): D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of i then skips the low half.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

jstring JniHelper::newJavaString(JNIEnv* env, std::string_view utf8) {
    if (env == nullptr) return nullptr;
    const std::u16string text = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a zero character inside the text is kept and does not
    // end it.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (clearException(env)) return nullptr;
    return result;
}

std::string JniHelper::javaStringToString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string buffer(static_cast<std::size_t>(length), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release afterwards.
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(buffer.data()));
    if (clearException(env)) return {};
    return utf16ToUtf8(buffer);
}

jobject JniHelper::newGlobalRef(jobject object) {
    JNIEnv* env = getEnv();
    if (env == nullptr || object == nullptr) return nullptr;
    // A global reference outlives local frames and may be used from other threads; it stays until
    // deleteGlobalRef().
    return env->NewGlobalRef(object);
}

void JniHelper::deleteGlobalRef(jobject object) {
    JNIEnv* env = getEnv();
    if (env == nullptr || object == nullptr) return;
    env->DeleteGlobalRef(object);
}

// A failed push leaves an OutOfMemoryError pending, which is cleared. After false there is no
// frame, so popFrame() must not be called.
bool JniHelper::pushFrame(JNIEnv* env, int capacity) {
    if (env->PushLocalFrame(capacity) == 0) return true;
    clearException(env);
    return false;
}

// Null means no reference is carried to the outer frame; every local one made since the push ends
// here.
void JniHelper::popFrame(JNIEnv* env) { env->PopLocalFrame(nullptr); }

// Expects an open local frame and arguments already converted to the parameter kinds. A null args
// is passed for methods without parameters.
JniHelper::Outcome JniHelper::invoke(const MethodInfo& info, jni::Result kind, const jvalue* args) {
    JNIEnv* env = info.env;
    jclass cls = info.classID;
    jmethodID id = info.methodID;
    Outcome out;
    jobject object = nullptr;
    switch (kind) {
    case jni::Result::Void: env->CallStaticVoidMethodA(cls, id, args); break;
    case jni::Result::Boolean: out.value.z = env->CallStaticBooleanMethodA(cls, id, args); break;
    case jni::Result::Int: out.value.i = env->CallStaticIntMethodA(cls, id, args); break;
    case jni::Result::Long: out.value.j = env->CallStaticLongMethodA(cls, id, args); break;
    case jni::Result::Float: out.value.f = env->CallStaticFloatMethodA(cls, id, args); break;
    case jni::Result::String:
    case jni::Result::Object: object = env->CallStaticObjectMethodA(cls, id, args); break;
    }
    // Checked before the value is used, because a result is meaningless after a throw; the fresh
    // Outcome drops it.
    if (clearException(env)) return Outcome{};
    out.ok = true;
    if (kind == jni::Result::String && object != nullptr) {
        // Only a real Java string is read as one, whatever the signature claimed.
        jclass stringClass = env->FindClass("java/lang/String");
        if (stringClass == nullptr || !env->IsInstanceOf(object, stringClass)) {
            clearException(env);
            return Outcome{};
        }
        // Copied while the local reference is still valid. A null Java string skips this block and
        // leaves ok true with a null string.
        out.string = String::create(javaStringToString(env, static_cast<jstring>(object)));
    } else if (kind == jni::Result::Object) {
        // The local reference dies with the frame, so the caller gets a global one and has to
        // release it.
        out.value.l = object != nullptr ? env->NewGlobalRef(object) : nullptr;
    }
    return out;
}

jobject JniHelper::stringToJava(JNIEnv* env, const char* text) {
    // A null pointer becomes a null Java string, not an empty one; the test also keeps a
    // string_view from being built from null.
    return text != nullptr ? newJavaString(env, text) : nullptr;
}

jobject JniHelper::stringToJava(JNIEnv* env, std::string_view text) { return newJavaString(env, text); }

jobject JniHelper::stringToJava(JNIEnv* env, const String* text) {
    return text != nullptr ? newJavaString(env, text->getString()) : nullptr;
}

} // namespace engine
