/*
 * Looks up fourteen built-in widget type names in the shared loader library and checks the exact
 * class of the loader behind each one. A name with no loader ends the test, while a wrong class is
 * recorded and the loop goes on.
 */
#include "kit/services/wrAlertViewLoader.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUILoaderLibrary.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace wrenlib;

TEST(WidgetRegistryTest, EveryBuiltInTypeHasItsOwnLoader) {
    struct Entry {
        const char* name;
        // A reference is enough, because typeid yields objects that live until the program ends,
        // and std::type_info cannot be copied.
        const std::type_info& type;
    };
    const Entry entries[] = {
        {"node", typeid(wrNodeLoader)},
        {"sprite", typeid(wrSpriteLoader)},
        {"label", typeid(wrLabelLoader)},
        {"label_counter", typeid(wrLabelCounterLoader)},
        {"button", typeid(wrButtonLoader)},
        {"button_sprite", typeid(wrButtonSpriteLoader)},
        {"button_node", typeid(wrButtonNodeLoader)},
        {"toggle", typeid(wrToggleLoader)},
        {"table_layout_node", typeid(wrTableLayoutNodeLoader)},
        {"alert_view", typeid(wrAlertViewLoader)},
        {"toggled_node", typeid(wrToggledNodeLoader)},
        {"toggled_sprite", typeid(wrToggledSpriteLoader)},
        {"scaled_sprite", typeid(wrScaledSpriteLoader)},
        {"text_field", typeid(wrTextFieldLoader)},
    };
    wrUILoaderLibrary* library = wrUILoaderLibrary::sharedUILoadelLibrary();
    for (const Entry& e : entries) {
        wrUILoader* loader = library->getLoader(e.name);
        // This has to be an ASSERT: the next line dereferences the loader.
        ASSERT_NE(loader, nullptr) << e.name;
        // Dereferencing gives the dynamic class, so a name registered with a base or derived
        // loader of the expected one fails too.
        EXPECT_EQ(typeid(*loader), e.type) << e.name;
    }
}
