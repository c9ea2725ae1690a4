#pragma once

#include <deque>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "kit/resources/wrTextureSetInfo.h"

namespace wrenlib {

class wrTextureSetDelegate;

// A named group of images loaded and unloaded together. Loading keeps each texture alive through
// a wrTextureHolder (which also registers the image's sprite sheet); unloading only lets go of
// them, the engine's texture cache keeps them until it is purged. GL thread only.
class wrTextureSet : public engine::Object {
public:
    static wrTextureSet* create(wrTextureSetInfo* info);
    bool init(wrTextureSetInfo* info);

    wrTextureSetInfo* getInfo() const { return m_info; }
    bool isLoaded() const { return m_loaded; }
    // Loads every image at once; false (nothing done) when the set is already loaded. Images that
    // cannot be read are left out.
    bool loadSync();
    // Starts loading every image in the background and reports to the delegate (borrowed, kept
    // until the load finishes); false (nothing reported) when the set is already loaded. A set
    // without images reports finished at once.
    bool loadAsync(wrTextureSetDelegate* delegate);
    // Lets go of every texture and marks the set not loaded. A background load that is still
    // running goes on reporting (and finishes), but what it still brings in is not kept.
    void unload();
    // The background load's completion call-back (GL thread); a null texture is an image that
    // could not be loaded.
    void textureWasLoaded(engine::Object* texture);

    // The holders of the loaded textures, in arrival order.
    engine::Array* getHolders() const { return m_holders; }
    // Full paths of the images still awaited by the background load.
    engine::Array* getPending() const { return m_pending; }

private:
    // Removes the first entry equal to the path from the pending list; false when there is none.
    bool removePending(const std::string& path);
    void finishIfDone();

    engine::Retained<wrTextureSetInfo> m_info;
    engine::Retained<engine::Array> m_holders;
    engine::Retained<engine::Array> m_pending;
    struct Request {
        std::string path;
        unsigned load;  // m_load when it was asked for
    };
    // Full paths in the order they were handed to the texture cache, which answers background
    // loads in that same order: the front names the image of the next call-back.
    std::deque<Request> m_requested;
    // Counts unloads: an image asked for before the last unload is not kept when it arrives.
    unsigned m_load = 0;
    bool m_loaded = false;
    wrTextureSetDelegate* m_delegate = nullptr;
};

}  // namespace wrenlib
