// libFuzzer target for bitmap-font descriptions (.fnt; built and run by tools/fuzz-archive.sh):
// the input is parsed as a description and, when it gives a font, texts are laid out with it in
// every alignment and at several line widths, among them the input's own last line. Any input
// must be refused or laid out without crashing, hanging, leaking or undefined behaviour; every
// placement must name a glyph of the font, on a line of the layout.
#include "engine/base/AutoreleasePool.h"
#include "engine/text/BMFontConfiguration.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

void check(const engine::BMFontConfiguration& font, const std::string& text, float width,
           engine::TextAlignment alignment) {
    const engine::BMFontConfiguration::Layout layout = font.layout(text, width, alignment);
    for (const auto& placement : layout.glyphs) {
        if (placement.glyph == nullptr || placement.glyph != font.glyph(placement.code)) __builtin_trap();
        if (placement.line < 0 || placement.line >= layout.lineCount) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string description(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePoolScope pool;
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithString(description, "/fonts/");
    if (font == nullptr) return 0;
    const std::size_t lastLine = description.find_last_of('\n');
    std::string own = lastLine == std::string::npos ? description : description.substr(lastLine + 1);
    if (own.size() > 256) own.resize(256);
    const std::string texts[] = {"Hello, ladybug!\nBrain: 1.5 kg", "K\xC3\xA4" "fer \xF0\x9F\x90\x9E \xFF", own};
    const float widths[] = {0, 1, 40, 1e30f, -5, std::numeric_limits<float>::quiet_NaN()};
    for (const std::string& text : texts) {
        for (const float width : widths) {
            check(*font, text, width, engine::TextAlignment::Left);
        }
        check(*font, text, 40, engine::TextAlignment::Center);
        check(*font, text, 40, engine::TextAlignment::Right);
    }
    return 0;
}
