/*
 * Maps type names to loader objects through one dictionary that holds the references. The
 * constructor creates the dictionary and then fills it through the same registerLoader that later
 * callers use, so a later registration under a built-in name takes its place. Look-ups hand out
 * the stored pointer without adding a reference, which ties its lifetime to the registration.
 */
#include "kit/ui/wrUILoaderLibrary.h"

#include "kit/ui/wrNodeLoader.h"
#include "kit/services/wrAlertViewLoader.h"
#include "kit/ui/wrUILoader.h"
#include "kit/widgets/wrButtonLoader.h"
#include "kit/widgets/wrButtonNodeLoader.h"
#include "kit/widgets/wrButtonSpriteLoader.h"
#include "kit/widgets/wrLabelCounterLoader.h"
#include "kit/widgets/wrLabelLoader.h"
#include "kit/widgets/wrScaledSpriteLoader.h"
#include "kit/widgets/wrSpriteLoader.h"
#include "kit/widgets/wrTableLayoutNodeLoader.h"
#include "kit/widgets/wrTextFieldLoader.h"
#include "kit/widgets/wrToggleLoader.h"
#include "kit/widgets/wrToggledNodeLoader.h"
#include "kit/widgets/wrToggledSpriteLoader.h"

namespace wrenlib {

namespace {

// Registers a freshly made loader and drops the creation reference.
void registerNew(wrUILoaderLibrary* library, const char* name, wrUILoader* loader) {
    // Registering comes first: the dictionary must hold its own reference before the creation
    // reference goes, or the loader would be destroyed here.
    library->registerLoader(name, loader);
    loader->release();
}

} // namespace

wrUILoaderLibrary* wrUILoaderLibrary::sharedUILoadelLibrary() {
    // Constructed on the first call, so the built-in loaders are in place before a caller can look
    // one up or replace it.
    static wrUILoaderLibrary instance;
    return &instance;
}

wrUILoaderLibrary::wrUILoaderLibrary() {
    m_registry = new engine::Dictionary();
    // The member already retains the dictionary, so this drops only the creation reference and
    // leaves the member as sole owner.
    m_registry->release();

    // The built-in types, in this order.
    registerNew(this, "node", new wrNodeLoader());
    registerNew(this, "sprite", new wrSpriteLoader());
    registerNew(this, "label", new wrLabelLoader());
    registerNew(this, "label_counter", new wrLabelCounterLoader());
    registerNew(this, "button", new wrButtonLoader());
    registerNew(this, "button_sprite", new wrButtonSpriteLoader());
    registerNew(this, "button_node", new wrButtonNodeLoader());
    registerNew(this, "toggle", new wrToggleLoader());
    registerNew(this, "table_layout_node", new wrTableLayoutNodeLoader());
    registerNew(this, "alert_view", new wrAlertViewLoader());
    registerNew(this, "toggled_node", new wrToggledNodeLoader());
    registerNew(this, "toggled_sprite", new wrToggledSpriteLoader());
    registerNew(this, "scaled_sprite", new wrScaledSpriteLoader());
    registerNew(this, "text_field", new wrTextFieldLoader());
}

wrUILoaderLibrary::~wrUILoaderLibrary() = default;

void wrUILoaderLibrary::registerLoader(const char* name, wrUILoader* loader) {
    if (name == nullptr || loader == nullptr) return;
    m_registry->setObject(loader, name);
}

void wrUILoaderLibrary::unregisterLoader(const char* name) {
    if (name == nullptr) return;
    // Drops the registry's reference; a loader nobody else retains is destroyed, and pointers got
    // earlier from getLoader then dangle.
    m_registry->removeObjectForKey(name);
}

wrUILoader* wrUILoaderLibrary::getLoader(const char* name) const {
    if (name == nullptr) return nullptr;
    // The dictionary stores plain objects, so the cast checks the type as well as converting it.
    return engine::objectCast<wrUILoader>(m_registry->objectForKey(name));
}

} // namespace wrenlib
