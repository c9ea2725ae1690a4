#pragma once

namespace wrenlib {

class wrTextureManager;

// What the texture manager tells its single delegate. Every operation is optional.
class wrTextureManagerDelegate {
public:
    virtual void textureSetsWereAddedFromFile(const char* /*path*/, wrTextureManager*) {}
    virtual void textureSetLoadingWillBeStarted(const char* /*setName*/, wrTextureManager*) {}
    virtual void textureSetLoadingWasFinished(const char* /*setName*/, wrTextureManager*) {}
    // An image of a set loading in the background could not be loaded (full path); the set still
    // finishes without it.
    virtual void textureSetTextureWasNotLoaded(const char* /*setName*/, const char* /*path*/,
                                               wrTextureManager*) {}

protected:
    ~wrTextureManagerDelegate() = default;
};

}  // namespace wrenlib
