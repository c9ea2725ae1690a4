#include "kit/widgets/wrLabelCounterLoader.h"

#include "kit/widgets/wrLabelCounter.h"
#include "kit/widgets/wrLabelCounterDef.h"

#include <cmath>
#include <limits>

namespace wrenlib {

namespace {

int truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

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
    def->setStartValue(truncated(getFloat(data, "start_value", static_cast<float>(def->getStartValue()))));
    def->setFinalValue(truncated(getFloat(data, "final_value", static_cast<float>(def->getFinalValue()))));
    def->setDuration(getFloat(data, "duration", def->getDuration()));
}

} // namespace wrenlib
