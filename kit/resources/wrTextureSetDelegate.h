#pragma once

namespace engine {
class String;
}

namespace wrenlib {

class wrTextureSet;

// Progress of a texture set's background load. Every operation is optional.
class wrTextureSetDelegate {
public:
    virtual void loadingWillBeStarted(wrTextureSet*) {}
    // The full path of an image that has arrived.
    virtual void textureWasLoaded(engine::String* /*path*/, wrTextureSet*) {}
    virtual void loadingWasFinished(wrTextureSet*) {}
    // The full path of an image that could not be loaded; the set goes on without it (and still
    // finishes).
    virtual void textureWasNotLoaded(engine::String* /*path*/, wrTextureSet*) {}

protected:
    ~wrTextureSetDelegate() = default;
};

}  // namespace wrenlib
