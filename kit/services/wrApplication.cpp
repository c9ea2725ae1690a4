#include "kit/services/wrApplication.h"

#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"

namespace wrenlib {

wrApplication* wrApplication::getInstance() {
    return dynamic_cast<wrApplication*>(engine::Application::getInstance());
}

void wrApplication::exit() {
    engine::Director::getInstance()->end();
    engine::JniHelper::callStaticVoidMethod("com/wrenlib/wrActivity", "exit", "()V");
}

} // namespace wrenlib
