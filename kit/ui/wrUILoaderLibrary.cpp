#include "kit/ui/wrUILoaderLibrary.h"

#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUILoader.h"

namespace wrenlib {

namespace {

// Registers a freshly made loader and drops the creation reference.
void registerNew(wrUILoaderLibrary* library, const char* name, wrUILoader* loader) {
    library->registerLoader(name, loader);
    loader->release();
}

} // namespace

wrUILoaderLibrary* wrUILoaderLibrary::sharedUILoadelLibrary() {
    static wrUILoaderLibrary instance;
    return &instance;
}

wrUILoaderLibrary::wrUILoaderLibrary() {
    m_registry = new engine::Dictionary();
    m_registry->release();

    // The built-in types, in this order.
    registerNew(this, "node", new wrNodeLoader());
    // REGISTRATION POINT for the widget loaders (kit/widgets), in this order, as their classes land:
    //   "sprite"            wrSpriteLoader
    //   "label"             wrLabelLoader
    //   "label_counter"     wrLabelCounterLoader
    //   "button"            wrButtonLoader
    //   "button_sprite"     wrButtonSpriteLoader
    //   "button_node"       wrButtonNodeLoader
    //   "toggle"            wrToggleLoader
    //   "table_layout_node" wrTableLayoutNodeLoader
    //   "alert_view"        wrAlertViewLoader
    //   "toggled_node"      wrToggledNodeLoader
    //   "toggled_sprite"    wrToggledSpriteLoader
    //   "scaled_sprite"     wrScaledSpriteLoader
    //   "text_field"        wrTextFieldLoader
    // e.g. registerNew(this, "sprite", new wrSpriteLoader());
}

wrUILoaderLibrary::~wrUILoaderLibrary() = default;

void wrUILoaderLibrary::registerLoader(const char* name, wrUILoader* loader) {
    if (name == nullptr || loader == nullptr) return;
    m_registry->setObject(loader, name);
}

void wrUILoaderLibrary::unregisterLoader(const char* name) {
    if (name == nullptr) return;
    m_registry->removeObjectForKey(name);
}

wrUILoader* wrUILoaderLibrary::getLoader(const char* name) const {
    if (name == nullptr) return nullptr;
    return engine::objectCast<wrUILoader>(m_registry->objectForKey(name));
}

} // namespace wrenlib
