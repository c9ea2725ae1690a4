#pragma once

#include <jni.h>

#include <vector>

namespace lbtools {

// Starts this process's Java VM with the host jar on the class path, -Xrs (the VM leaves the
// process's signals alone) and the further options given, and hands it to engine::JniHelper.
// Null when the VM does not start (an option it does not know is an error).
JavaVM* startHostJvm(const std::vector<JavaVMOption>& extraOptions = {});

} // namespace lbtools
