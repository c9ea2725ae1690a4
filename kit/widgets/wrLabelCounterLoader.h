#pragma once

#include "kit/widgets/wrLabelLoader.h"

namespace wrenlib {

class wrLabelCounterDef;

// Type "label_counter": every label key (the text is the format) plus "start_value",
// "final_value" and "duration".
class wrLabelCounterLoader : public wrLabelLoader {
public:
    static wrLabelCounterLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    void parseData(engine::Dictionary* data, wrLabelCounterDef* def, const engine::Size& size);
};

} // namespace wrenlib
