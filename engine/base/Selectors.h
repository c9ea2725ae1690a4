#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

// Member-function callbacks on engine objects. A target is a plain Object*; the callee's class
// is recovered by the static_cast in the macros below.
using SEL_SCHEDULE = void (Object::*)(float);
using SEL_CallFunc = void (Object::*)();
using SEL_CallFuncN = void (Object::*)(Node*);
using SEL_CallFuncO = void (Object::*)(Object*);

} // namespace engine

#define schedule_selector(S) static_cast<engine::SEL_SCHEDULE>(&S)
#define callfunc_selector(S) static_cast<engine::SEL_CallFunc>(&S)
#define callfuncN_selector(S) static_cast<engine::SEL_CallFuncN>(&S)
#define callfuncO_selector(S) static_cast<engine::SEL_CallFuncO>(&S)
