/*
 * Builds the VM's option list, creates the VM from the calling thread and registers it with the
 * engine's JNI helper.
 */
#include "tools/common/HostJvm.h"

#include "engine/platform/JniHelper.h"

#include <string>

namespace lbtools {

JavaVM* startHostJvm(const std::vector<JavaVMOption>& extraOptions) {
    // Must stay alive until JNI_CreateJavaVM returns: the first option points into this string's
    // buffer.
    std::string classPath = std::string("-Djava.class.path=") + LB_HOST_JAR;
    std::vector<JavaVMOption> options = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    options.insert(options.end(), extraOptions.begin(), extraOptions.end());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
    engine::JniHelper::setJavaVM(vm);
    return vm;
}

} // namespace lbtools
