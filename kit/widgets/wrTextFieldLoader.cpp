/*
 * Turns a dictionary description into a text field. The values are first collected in a
 * short-lived wrTextFieldDef, common keys before the field's own, and the finished definition is
 * then handed to wrTextField::create, whose result is returned as it is.
 */
#include "kit/widgets/wrTextFieldLoader.h"

#include "engine/base/String.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrTextField.h"
#include "kit/widgets/wrTextFieldDef.h"

#include <limits>

namespace wrenlib {

wrTextFieldLoader* wrTextFieldLoader::create() {
    auto* loader = new wrTextFieldLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrTextFieldLoader::buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) {
    wrTextFieldDef* def = wrTextFieldDef::create();
    parseData(data, def, size);
    if (engine::Dictionary* label = getDictionary(data, "text_label")) {
        // A nested description that builds some other kind of node casts to null, so the
        // definition then has no model label.
        def->setTextLabel(dynamic_cast<wrLabel*>(wrUIBuilder::sharedUIBuilder()->buildNode(label, owner, size)));
    }
    def->setTextMaxLength(wrNodeLoader::toUnsigned(getFloat(data, "text_max_length", 0)));
    def->setTextIndent(getFloat(data, "text_indent", 0));
    // Without the key the definition keeps its null expression; the cursor string below works the
    // same way.
    if (const char* regexp = getString(data, "regexp_validator")) def->setRegexpValidator(engine::String::create(regexp));
    // The definition's own default (true) is the fallback, so the default is kept in one place.
    def->setCursorEnabled(getBool(data, "cursor_enabled", def->getCursorEnabled()));
    if (const char* cursor = getString(data, "cursor_string")) def->setCursorString(engine::String::create(cursor));
    def->setCursorBlinkDelay(getFloat(data, "cursor_blink_delay", 0));
    return wrTextField::create(def);
}

} // namespace wrenlib
