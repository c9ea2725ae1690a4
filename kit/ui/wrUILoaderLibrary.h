#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"

namespace wrenlib {

class wrUILoader;

// The registry of loaders by node type name. The constructor registers the kit's built-in types;
// the game adds its own at start-up. Registered loaders are retained.
class wrUILoaderLibrary : public engine::Object {
public:
    // The process-wide instance (the name is spelled so on purpose).
    static wrUILoaderLibrary* sharedUILoadelLibrary();

    // Stores the loader under the name, replacing (and releasing) an earlier one. A null name
    // or loader is ignored.
    void registerLoader(const char* name, wrUILoader* loader);
    void unregisterLoader(const char* name);
    // Borrowed; null when nothing (or no loader) is registered under the name.
    wrUILoader* getLoader(const char* name) const;

    wrUILoaderLibrary();
    ~wrUILoaderLibrary() override;

private:
    engine::Retained<engine::Dictionary> m_registry;
};

} // namespace wrenlib
