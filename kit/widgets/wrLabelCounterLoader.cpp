/*
 * Turns a dictionary into a counter: a fresh description is filled first with the label keys, then
 * with the counter's own, and handed to wrLabelCounter. The description is autoreleased and needed
 * only while the node is built.
 */
#include "kit/widgets/wrLabelCounterLoader.h"

#include "kit/ui/wrNodeLoader.h"
#include "kit/widgets/wrLabelCounter.h"
#include "kit/widgets/wrLabelCounterDef.h"

#include <cmath>
#include <limits>

namespace wrenlib {

wrLabelCounterLoader* wrLabelCounterLoader::create() {
    auto* loader = new wrLabelCounterLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrLabelCounterLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                              const engine::Size& size) {
    wrLabelCounterDef* def = wrLabelCounterDef::create();
    parseData(data, def, size);
    return wrLabelCounter::create(def);
}

void wrLabelCounterLoader::parseData(engine::Dictionary* data, wrLabelCounterDef* def, const engine::Size& size) {
    wrLabelLoader::parseData(data, def, size);
    // The description's present value is the fallback for each key, so values set beforehand can
    // serve as defaults.
    def->setStartValue(wrNodeLoader::toInt(getFloat(data, "start_value", static_cast<float>(def->getStartValue()))));
    def->setFinalValue(wrNodeLoader::toInt(getFloat(data, "final_value", static_cast<float>(def->getFinalValue()))));
    def->setDuration(getFloat(data, "duration", def->getDuration()));
}

} // namespace wrenlib
