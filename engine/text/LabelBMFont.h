#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/TextAlignment.h"

#include <string>

namespace engine {

class Sprite;

// Text drawn from a bitmap font (a BMFont ".fnt" description and its page images). Each shown
// character is a child sprite cut from its page texture, so colour and opacity cascade to the
// glyphs. Width: automatic (kAutomaticWidth, the widest line) or a line width at which words
// wrap; lines are aligned inside the width. Positions and sizes are in points (font pixels
// divided by the content scale factor). The content size is the laid-out text's.
class LabelBMFont : public NodeRGBA {
public:
    static constexpr float kAutomaticWidth = -1;

    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               float width = kAutomaticWidth, TextAlignment alignment = TextAlignment::Left);

    LabelBMFont();
    ~LabelBMFont() override;

    bool init() override;
    // False when the font description or a page image cannot be loaded.
    bool initWithString(const std::string& text, const std::string& fntFile, float width = kAutomaticWidth,
                        TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Switches to another font file; false (and no change) when it cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return m_alignment; }

    BMFontConfiguration* getConfiguration() const { return m_configuration; }
    // The glyph sprite of the index-th shown character (blanks are not shown); null past the end.
    Sprite* getGlyphSprite(unsigned index) const;
    unsigned getGlyphCount() const;

private:
    bool loadFont(const std::string& fntFile);
    void updateLabel();

    std::string m_text;
    std::string m_fntFile;
    float m_width = kAutomaticWidth;
    TextAlignment m_alignment = TextAlignment::Left;
    Retained<BMFontConfiguration> m_configuration;
    Retained<Array> m_pageTextures;
    Retained<Array> m_glyphs;
};

} // namespace engine
