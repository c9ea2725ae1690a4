#pragma once

#include "engine/text/TextAlignment.h"
#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrLabelDef;

// Type "label": the common keys plus "text" (may be absent), "font_name", "bitmap", "font_size",
// "font_color_red"/"_green"/"_blue", "alignment_x", "alignment_y" and "localized".
class wrLabelLoader : public wrNodeLoader {
public:
    static wrLabelLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    // The common keys, then the label's own.
    void parseData(engine::Dictionary* data, wrLabelDef* def, const engine::Size& size);

    // "left", "center", "right" / "top", "center", "bottom"; anything else is the centre.
    static engine::TextAlignment getHorizontalAlignment(const char* text);
    static engine::VerticalTextAlignment getVerticalAlignment(const char* text);
};

} // namespace wrenlib
