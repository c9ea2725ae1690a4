// Compiled by the tests, not linked: with SIGNATURE_MISMATCH defined each call below passes an
// argument its literal signature does not take, and the compiler must refuse every one of them;
// without it the same calls with fitting arguments compile.
#include "engine/platform/JniHelper.h"

#include <cstdint>

void calls() {
    using engine::JniHelper;
#ifdef SIGNATURE_MISMATCH
#if SIGNATURE_MISMATCH == 1
    JniHelper::callStaticVoidMethod("a/B", "m", "(F)V", 0.5);
#elif SIGNATURE_MISMATCH == 2
    JniHelper::callStaticVoidMethod("a/B", "m", "(I)V", std::int64_t{1});
#elif SIGNATURE_MISMATCH == 3
    JniHelper::callStaticLongMethod("a/B", "m", "(J)J", "text");
#elif SIGNATURE_MISMATCH == 4
    JniHelper::callStaticIntMethod("a/B", "m", "()V");
#elif SIGNATURE_MISMATCH == 5
    JniHelper::callStaticVoidMethod("a/B", "m", "(II)V", 1);
#endif
#else
    JniHelper::callStaticVoidMethod("a/B", "m", "(F)V", 0.5f);
    JniHelper::callStaticVoidMethod("a/B", "m", "(J)V", 1);
    JniHelper::callStaticLongMethod("a/B", "m", "(Ljava/lang/String;)J", "text");
    JniHelper::callStaticIntMethod("a/B", "m", "()I");
    JniHelper::callStaticVoidMethod("a/B", "m", "(II)V", 1, 2);
#endif
}
