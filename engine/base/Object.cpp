#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_liveObjects{0};
}

Object::Object() { ++g_liveObjects; }

Object::~Object() { --g_liveObjects; }

void Object::retain() {
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Object::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

long Object::liveObjectCount() { return g_liveObjects.load(); }

} // namespace engine
