// The natives of com.wrenlib.engine.EngineRenderer: thin conversions onto the frame driver. They
// throw nothing and leave no Java exception pending; every one runs on the thread that drives
// the frames.
#include "engine/platform/EngineRendererNatives.h"

#include "engine/base/Clock.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/JniHelper.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Shorthand for the process-wide driver. The natives below keep no state of their own, so what one
// call sets, a later call reads from this object.
FrameDriver* driver() { return FrameDriver::getInstance(); }

// Copies a Java string into a std::string, so the driver gets plain C++ text and holds no JNI
// reference after the call returns.
std::string text(JNIEnv* env, jstring value) { return JniHelper::javaStringToString(env, value); }

// Turns the driver's empty reason into null, which tells the Java side that the surface opened; a
// returned string is the reason why it did not.
jstring JNICALL openSurface(JNIEnv* env, jclass, jint width, jint height, jboolean headless, jstring title) {
    const std::string reason = driver()->openSurface(width, height, headless == JNI_TRUE, text(env, title));
    if (reason.empty()) return nullptr;
    jstring result = JniHelper::newJavaString(env, reason);
    JniHelper::clearException(env);
    return result;
}

void JNICALL setPaths(JNIEnv* env, jclass, jstring packageDirectory, jstring writableDirectory) {
    driver()->setPaths(text(env, packageDirectory), text(env, writableDirectory));
}

jboolean JNICALL isHeadless(JNIEnv*, jclass) { return driver()->isHeadless() ? JNI_TRUE : JNI_FALSE; }

jfloat JNICALL windowScale(JNIEnv*, jclass) { return driver()->getWindowScale(); }

// Gives null when there is no window to speak of, else four ints in the order x, y, width, height:
// a 540 x 960 window at (100, 50) gives {100, 50, 540, 960}.
jintArray JNICALL windowBounds(JNIEnv* env, jclass) {
    const std::vector<int> bounds = driver()->getWindowBounds();
    if (bounds.empty()) return nullptr;
    jintArray result = env->NewIntArray(static_cast<jsize>(bounds.size()));
    if (result == nullptr || JniHelper::clearException(env)) return nullptr;
    // SetIntArrayRegion() reads from a jint pointer, so the ints are copied element by element
    // instead of casting the pointer from one type to the other.
    const std::vector<jint> values(bounds.begin(), bounds.end());
    env->SetIntArrayRegion(result, 0, static_cast<jsize>(values.size()), values.data());
    JniHelper::clearException(env);
    return result;
}

// Serves both the launch and a later loss of the GL state; the driver tells them apart by whether
// the director already has a view.
void JNICALL surfaceCreated(JNIEnv*, jclass, jint width, jint height) { driver()->surfaceCreated(width, height); }

// surfaceCreated() returns nothing, so the host learns here whether the application launched.
jboolean JNICALL isLaunched(JNIEnv*, jclass) { return driver()->isLaunched() ? JNI_TRUE : JNI_FALSE; }

void JNICALL onPause(JNIEnv*, jclass) { driver()->enterBackground(); }

void JNICALL onResume(JNIEnv*, jclass) { driver()->enterForeground(); }

// The cast narrows the value on platforms where long has 32 bits.
void JNICALL setSeed(JNIEnv*, jclass, jlong seed) { driver()->setSeed(static_cast<long>(seed)); }

// Sets the engine's clock directly, past the driver; step() then moves that clock on by its dt.
void JNICALL setClock(JNIEnv*, jclass, jdouble seconds) { engine::Clock::set(seconds); }

// Only stamps the log lines that follow. It leaves the engine's clock alone, so a host that wants
// both times to agree sets both.
void JNICALL setGameTime(JNIEnv*, jclass, jdouble seconds) { driver()->setGameTime(seconds); }

// JNI_TRUE asks the host to go on with another frame; JNI_FALSE means that the run has ended.
jboolean JNICALL step(JNIEnv*, jclass, jfloat dt) { return driver()->step(dt) ? JNI_TRUE : JNI_FALSE; }

void JNICALL present(JNIEnv*, jclass) { driver()->present(); }

jboolean JNICALL isEnded(JNIEnv*, jclass) { return driver()->isEnded() ? JNI_TRUE : JNI_FALSE; }

// Unlike windowBounds(), having nothing to report gives an array of length 0 and not null, so Java
// can loop over the result directly.
jintArray JNICALL pollEvents(JNIEnv* env, jclass) {
    const std::vector<int> events = driver()->pollEvents();
    jintArray result = env->NewIntArray(static_cast<jsize>(events.size()));
    if (result == nullptr || JniHelper::clearException(env)) return nullptr;
    // With no events the new array is already right, and an empty vector's data() may be null, so
    // the copy is left out.
    if (!events.empty()) {
        std::vector<jint> values(events.begin(), events.end());
        env->SetIntArrayRegion(result, 0, static_cast<jsize>(values.size()), values.data());
        JniHelper::clearException(env);
    }
    return result;
}

// Coordinates are window pixels, which the driver converts with the window scale. Phases 0, 1 and
// 2 are down, move and up; another number cancels the touch.
void JNICALL touch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) { driver()->injectTouch(phase, id, x, y); }

jboolean JNICALL screenshot(JNIEnv* env, jclass, jstring path) {
    return driver()->screenshot(text(env, path)) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL dump(JNIEnv* env, jclass, jstring path) { return driver()->dump(text(env, path)) ? JNI_TRUE : JNI_FALSE; }

jboolean JNICALL check(JNIEnv* env, jclass, jstring path, jint dpi) {
    return driver()->check(text(env, path), dpi) ? JNI_TRUE : JNI_FALSE;
}

// An empty path closes the log and counts as success, so false means that a named file could not
// be opened.
jboolean JNICALL setAudioLog(JNIEnv* env, jclass, jstring path) {
    return driver()->setAudioLog(text(env, path)) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL setStatsLog(JNIEnv* env, jclass, jstring path, jdouble jvmStartMs) {
    return driver()->setStatsLog(text(env, path), jvmStartMs) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL writeStats(JNIEnv* env, jclass, jstring event) { driver()->writeStats(text(env, event)); }

void JNICALL shutdown(JNIEnv*, jclass) { driver()->shutdown(); }

} // namespace

// The load time is taken before the binding, so the load-to-first-frame figure includes the
// binding too.
bool registerEngineNatives(JNIEnv* env) {
    driver()->markLibraryLoaded();
    // Each row ties a Java method name and its JNI signature to a function here. The signature
    // must match the parameters after JNIEnv and jclass:
    // "(IIZLjava/lang/String;)Ljava/lang/String;" is two jint, a jboolean and a jstring, returning
    // a jstring. Change both together, as well as the Java declaration. The names need not agree:
    // nativeInit runs surfaceCreated().
    const JNINativeMethod methods[] = {
        JniHelper::nativeMethod("nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V", &setPaths),
        JniHelper::nativeMethod("nativeOpenSurface", "(IIZLjava/lang/String;)Ljava/lang/String;",
                                &openSurface),
        JniHelper::nativeMethod("nativeIsHeadless", "()Z", &isHeadless),
        JniHelper::nativeMethod("nativeWindowScale", "()F", &windowScale),
        JniHelper::nativeMethod("nativeWindowBounds", "()[I", &windowBounds),
        JniHelper::nativeMethod("nativeInit", "(II)V", &surfaceCreated),
        JniHelper::nativeMethod("nativeIsLaunched", "()Z", &isLaunched),
        JniHelper::nativeMethod("nativeOnPause", "()V", &onPause),
        JniHelper::nativeMethod("nativeOnResume", "()V", &onResume),
        JniHelper::nativeMethod("nativeSetSeed", "(J)V", &setSeed),
        JniHelper::nativeMethod("nativeSetClock", "(D)V", &setClock),
        JniHelper::nativeMethod("nativeSetGameTime", "(D)V", &setGameTime),
        JniHelper::nativeMethod("nativeStep", "(F)Z", &step),
        JniHelper::nativeMethod("nativePresent", "()V", &present),
        JniHelper::nativeMethod("nativeIsEnded", "()Z", &isEnded),
        JniHelper::nativeMethod("nativePollEvents", "()[I", &pollEvents),
        JniHelper::nativeMethod("nativeTouch", "(IIFF)V", &touch),
        JniHelper::nativeMethod("nativeScreenshot", "(Ljava/lang/String;)Z", &screenshot),
        JniHelper::nativeMethod("nativeDump", "(Ljava/lang/String;)Z", &dump),
        JniHelper::nativeMethod("nativeCheck", "(Ljava/lang/String;I)Z", &check),
        JniHelper::nativeMethod("nativeSetAudioLog", "(Ljava/lang/String;)Z", &setAudioLog),
        JniHelper::nativeMethod("nativeSetStatsLog", "(Ljava/lang/String;D)Z", &setStatsLog),
        JniHelper::nativeMethod("nativeWriteStats", "(Ljava/lang/String;)V", &writeStats),
        JniHelper::nativeMethod("nativeShutdown", "()V", &shutdown),
    };
    return JniHelper::registerNatives(env, kEngineRendererClass, methods);
}

} // namespace engine
