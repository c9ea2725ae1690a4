/*
 * Keeps a link as an engine string and passes it to the host's Java side on request.
 */
#include "kit/services/wrUrl.h"

#include "engine/platform/JniHelper.h"

namespace wrenlib {

wrUrl* wrUrl::create(const char* url) {
    auto* object = new wrUrl();
    if (!object->init(url)) {
        // A rejected text must not leak the new object, so its first reference is given up here.
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

bool wrUrl::init(const char* url) {
    if (url == nullptr || url[0] == '\0') return false;
    m_url = engine::String::create(url);
    return true;
}

void wrUrl::open() {
    engine::JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", m_url.get());
}

} // namespace wrenlib
