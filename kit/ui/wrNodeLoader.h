#pragma once

#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "kit/ui/wrUILoader.h"

namespace wrenlib {

class wrNodeDef;

// The loader of plain nodes (type "node", and "scene" for screen roots) and the base of every
// widget loader: parseData reads the common description keys.
class wrNodeLoader : public wrUILoader {
public:
    static wrNodeLoader* create();

    // A new wrNode from the common keys; the owner is not used.
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner,
                            const engine::Size& size) override;

    // Fills the common fields of any Def from the data; a key that is absent (or of another JSON
    // type) keeps the Def's current value. Derived loaders call it first from their own parse step.
    void parseData(engine::Dictionary* data, wrNodeDef* def, const engine::Size& size);

    // The named offsets "none"/"left"/"center"/"right" and "none"/"top"/"center"/"bottom"
    // measured on the reference size; any other text (or null) is 0. Case-sensitive.
    static engine::Point getPredefinedOffset(const char* offsetX, const char* offsetY, const engine::Size& size);
    // RRGGBBAA as one hexadecimal number (optional "0x", either case); a text that is not such a
    // number gives transparent black (0, 0, 0, 0).
    static engine::Color4F getColor(const char* text);
    // The same reading; false (and *out untouched) when the text is not 1 to 8 hexadecimal digits
    // after an optional "0x".
    static bool parseColor(const char* text, engine::Color4F* out);

    // Typed reads of decoded JSON data for loaders: the value under the key when it has the
    // right kind, else the fallback (null for strings and dictionaries).
    static float getFloat(const engine::Dictionary* data, const char* key, float fallback);
    static bool getBool(const engine::Dictionary* data, const char* key, bool fallback);
    static const char* getString(const engine::Dictionary* data, const char* key);
    static engine::Dictionary* getDictionary(const engine::Dictionary* data, const char* key);

    // Decoded numbers as integers: truncated toward zero, NaN as 0, values beyond the range
    // clamped to it (toUnsigned also takes everything below 1 as 0).
    static int toInt(float value);
    static unsigned toUnsigned(float value);
};

} // namespace wrenlib
