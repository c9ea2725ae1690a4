#pragma once

#include <jni.h>

namespace lbfuzz {

// A Java VM for fuzz targets that need the host without starting one: it knows one static
// method, wrUIKit.getPathsForAllTemplates, answered as the desktop host answers it (the paths of
// the regular files in the directory, as JSON). Every other class is missing, so every other
// call into Java takes the bridge's neutral path. Strings live in local frames that the bridge
// pushes and pops, so nothing leaks.
class FakeJavaVM {
public:
    // The VM, made on first use; hand it to engine::JniHelper::setJavaVM.
    static JavaVM* get();
    // Local strings currently alive (0 between bridge calls when nothing leaked).
    static int liveStrings();
};

} // namespace lbfuzz
