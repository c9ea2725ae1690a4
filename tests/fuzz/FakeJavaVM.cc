/*
 * Fills a JNI function table by hand, so that code written for a Java VM runs against plain C++
 * objects. Class and method handles are addresses of globals here, while string handles point to
 * heap objects. A caller gets the one shared environment from the VM, looks up the class and
 * method, and makes the object call, which lists a directory and returns the JSON text as a new
 * string. Local strings belong to the innermost open frame and die with it. Frames and the live
 * count have no lock, so calls must come from one thread at a time.
 */
#include "tests/fuzz/FakeJavaVM.h"

#include "engine/data/JsonNode.h"
#include "engine/platform/JniHelper.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace lbfuzz {

namespace {

struct FakeString {
    std::u16string text;
};

// A class is told apart by its address; the name serves only the lookup in findClass.
struct FakeClass {
    const char* name;
};

FakeClass g_uiKit{"com/wrenlib/wrUIKit"};
FakeClass g_string{"java/lang/String"};
int g_pathsMethod = 0; // its address is the method id
// Open local frames, innermost last, each owning the strings made while it was on top.
std::vector<std::vector<FakeString*>> g_frames;
int g_live = 0;

FakeString* newString(std::u16string text) {
    auto* s = new FakeString{std::move(text)};
    ++g_live;
    // Without an open frame nobody owns the string, and deleteLocalRef will not find it either, so
    // callers push a frame first.
    if (!g_frames.empty()) g_frames.back().push_back(s);
    return s;
}

void freeString(FakeString* s) {
    --g_live;
    delete s;
}

// The sorted paths of the regular files in the directory, as the desktop host lists them.
std::string listFiles(const std::string& directory) {
    std::vector<std::string> paths;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string path = directory + "/" + entry->d_name;
            struct stat st {};
            // The regular-file test also drops "." and "..", which readdir reports as directories.
            if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) paths.push_back(path);
        }
        ::closedir(dir);
    }
    // readdir gives no fixed order; sorting makes the same input give the same answer on each run.
    // A directory that cannot be opened gives an empty "files" array.
    std::sort(paths.begin(), paths.end());
    engine::JsonNode files = engine::JsonNode::makeArray();
    for (const std::string& path : paths) files.append(engine::JsonNode::makeString(path));
    engine::JsonNode answer = engine::JsonNode::makeObject();
    answer.addMember("files", std::move(files));
    return answer.print(false);
}

jclass JNICALL findClass(JNIEnv*, const char* name) {
    if (std::strcmp(name, g_uiKit.name) == 0) return reinterpret_cast<jclass>(&g_uiKit);
    if (std::strcmp(name, g_string.name) == 0) return reinterpret_cast<jclass>(&g_string);
    return nullptr;
}

jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature) {
    if (reinterpret_cast<FakeClass*>(cls) == &g_uiKit && std::strcmp(name, "getPathsForAllTemplates") == 0 &&
        std::strcmp(signature, "(Ljava/lang/String;)Ljava/lang/String;") == 0) {
        return reinterpret_cast<jmethodID>(&g_pathsMethod);
    }
    return nullptr;
}

jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass, jmethodID method, const jvalue* args) {
    // An unknown method or a null path gives null, the same result a Java method returning null
    // would give.
    if (reinterpret_cast<int*>(method) != &g_pathsMethod || args == nullptr || args[0].l == nullptr) return nullptr;
    const auto* path = reinterpret_cast<FakeString*>(args[0].l);
    const std::string answer = listFiles(engine::JniHelper::utf16ToUtf8(path->text));
    return reinterpret_cast<jobject>(newString(engine::JniHelper::utf8ToUtf16(answer)));
}

void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID, const jvalue*) {}
jboolean JNICALL callStaticBooleanMethodA(JNIEnv*, jclass, jmethodID, const jvalue*) { return JNI_FALSE; }
jint JNICALL callStaticIntMethodA(JNIEnv*, jclass, jmethodID, const jvalue*) { return 0; }
jlong JNICALL callStaticLongMethodA(JNIEnv*, jclass, jmethodID, const jvalue*) { return 0; }
jfloat JNICALL callStaticFloatMethodA(JNIEnv*, jclass, jmethodID, const jvalue*) { return 0; }

jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
void JNICALL exceptionClear(JNIEnv*) {}

jint JNICALL pushLocalFrame(JNIEnv*, jint) {
    g_frames.emplace_back();
    return 0;
}

jobject JNICALL popLocalFrame(JNIEnv*, jobject) {
    // The frame's strings die here and the result argument is ignored, so a caller must copy the
    // text out before popping.
    if (g_frames.empty()) return nullptr;
    for (FakeString* s : g_frames.back()) freeString(s);
    g_frames.pop_back();
    return nullptr;
}

// Whatever is not one of the two class globals counts as a string. A further FakeClass must be
// added here, or the delete functions would treat it as a heap string. Null also passes, so
// callers test for it first.
bool isString(jobject object) {
    auto* p = reinterpret_cast<void*>(object);
    return p != &g_uiKit && p != &g_string;
}

void JNICALL deleteLocalRef(JNIEnv*, jobject object) {
    if (object == nullptr || !isString(object)) return;
    auto* s = reinterpret_cast<FakeString*>(object);
    for (auto& frame : g_frames) {
        const auto it = std::find(frame.begin(), frame.end(), s);
        if (it != frame.end()) {
            // Taken out of its frame before it is freed; otherwise popLocalFrame would free it a
            // second time.
            frame.erase(it);
            freeString(s);
            return;
        }
    }
}

jstring JNICALL newString(JNIEnv*, const jchar* chars, jsize length) {
    return reinterpret_cast<jstring>(newString(std::u16string(reinterpret_cast<const char16_t*>(chars), length)));
}

jsize JNICALL getStringLength(JNIEnv*, jstring text) {
    return static_cast<jsize>(reinterpret_cast<FakeString*>(text)->text.size());
}

void JNICALL getStringRegion(JNIEnv*, jstring text, jsize start, jsize length, jchar* out) {
    const std::u16string& s = reinterpret_cast<FakeString*>(text)->text;
    // The range is not checked: start plus length must stay within getStringLength, counted in
    // UTF-16 units.
    std::copy_n(s.data() + start, length, reinterpret_cast<char16_t*>(out));
}

jboolean JNICALL isInstanceOf(JNIEnv*, jobject object, jclass cls) {
    return reinterpret_cast<FakeClass*>(cls) == &g_string && object != nullptr && isString(object) ? JNI_TRUE
                                                                                                    : JNI_FALSE;
}

jobject JNICALL newGlobalRef(JNIEnv*, jobject object) {
    if (object == nullptr || !isString(object)) return object;
    // A global reference is a separate copy outside the frames, so it survives popLocalFrame. It
    // counts in g_live until deleteGlobalRef.
    auto* copy = new FakeString{reinterpret_cast<FakeString*>(object)->text};
    ++g_live;
    return reinterpret_cast<jobject>(copy);
}

void JNICALL deleteGlobalRef(JNIEnv*, jobject object) {
    if (object != nullptr && isString(object)) freeString(reinterpret_cast<FakeString*>(object));
}

jint JNICALL registerNatives(JNIEnv*, jclass, const JNINativeMethod*, jint) { return JNI_ERR; }

JNINativeInterface_ makeFunctions() {
    // Entries not set below stay null, so a JNI function newly used by the bridge needs an entry
    // here. Of the static calls only the forms taking a jvalue array are present.
    JNINativeInterface_ f{};
    f.FindClass = findClass;
    f.GetStaticMethodID = getStaticMethodID;
    f.CallStaticObjectMethodA = callStaticObjectMethodA;
    f.CallStaticVoidMethodA = callStaticVoidMethodA;
    f.CallStaticBooleanMethodA = callStaticBooleanMethodA;
    f.CallStaticIntMethodA = callStaticIntMethodA;
    f.CallStaticLongMethodA = callStaticLongMethodA;
    f.CallStaticFloatMethodA = callStaticFloatMethodA;
    f.ExceptionCheck = exceptionCheck;
    f.ExceptionClear = exceptionClear;
    f.PushLocalFrame = pushLocalFrame;
    f.PopLocalFrame = popLocalFrame;
    f.DeleteLocalRef = deleteLocalRef;
    // The type of the table entry picks the JNI overload of newString, not the helper that takes a
    // u16string.
    f.NewString = newString;
    f.GetStringLength = getStringLength;
    f.GetStringRegion = getStringRegion;
    f.IsInstanceOf = isInstanceOf;
    f.NewGlobalRef = newGlobalRef;
    f.DeleteGlobalRef = deleteGlobalRef;
    f.RegisterNatives = registerNatives;
    return f;
}

JNINativeInterface_ g_functions = makeFunctions();
JNIEnv g_env{&g_functions};

jint JNICALL getEnv(JavaVM*, void** env, jint) {
    *env = &g_env;
    return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM*, void** env, void*) {
    *env = &g_env;
    return JNI_OK;
}

// Nothing to undo, since attaching only hands out the shared environment.
jint JNICALL detachCurrentThread(JavaVM*) { return JNI_OK; }

JNIInvokeInterface_ makeInvoke() {
    JNIInvokeInterface_ i{};
    i.GetEnv = getEnv;
    i.AttachCurrentThread = attachCurrentThread;
    i.DetachCurrentThread = detachCurrentThread;
    return i;
}

JNIInvokeInterface_ g_invoke = makeInvoke();
JavaVM g_vm{&g_invoke};

} // namespace

JavaVM* FakeJavaVM::get() { return &g_vm; }

int FakeJavaVM::liveStrings() { return g_live; }

} // namespace lbfuzz
