#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "kit/resources/wrTextureSet.h"
#include "kit/resources/wrTextureSetDelegate.h"

namespace wrenlib {

class wrTextureManagerDelegate;

// The process's texture sets by name, declared in JSON files:
//   { "sets_of_textures": { "<set name>": [ "<image file>", ... ], ... } }
// Sets load synchronously or in the background; background loads run one set at a time in the
// order they were asked for. GL thread only.
class wrTextureManager : public wrTextureSetDelegate {
public:
    static wrTextureManager* sharedTextureManager();

    // Adds the file's sets, replacing sets of the same names; false when the file cannot be read
    // or is not an object. Tells the delegate on success.
    bool addTextureSetsFromFile(const char* path);
    // The reading step alone; a file without sets (or with none in them) gives true.
    bool parseJsonData(const char* path);
    // Adds the set under its name unless a set of that name exists.
    void addTextureSet(wrTextureSet* set);
    void removeTextureSet(const char* name);
    bool containsTextureSet(const char* name) const;
    bool isTextureSetLoaded(const char* name) const;
    // Borrowed; null when no set has the name.
    wrTextureSet* getTextureSet(const char* name) const;

    // The loads and unloads below do nothing for a name that no set has.
    void loadTextureSetSync(const char* name);
    // Starts the set's background load, or queues it behind the one that is running.
    void loadTextureSetAsync(const char* name);
    void unloadTextureSet(const char* name);
    void unloadAllTextureSets();
    // Unloads every set, then forgets them all.
    void clearAllTextureSets();

    // The set whose background load is running (null when none) and the sets waiting.
    wrTextureSet* getCurrentSet() const { return m_current; }
    engine::Array* getQueue() const { return m_queue; }

    void loadingWasFinished(wrTextureSet* set) override;
    void textureWasNotLoaded(engine::String* path, wrTextureSet* set) override;

    // Borrowed; the delegate clears itself before it goes away.
    virtual wrTextureManagerDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrTextureManagerDelegate* delegate) { m_delegate = delegate; }
    virtual ~wrTextureManager();

    wrTextureManager(const wrTextureManager&) = delete;
    wrTextureManager& operator=(const wrTextureManager&) = delete;

private:
    wrTextureManager();
    void startAsync(wrTextureSet* set);

    wrTextureManagerDelegate* m_delegate = nullptr;
    engine::Retained<engine::Dictionary> m_sets;
    engine::Retained<engine::Array> m_queue;
    engine::Retained<wrTextureSet> m_current;
};

}  // namespace wrenlib
