#pragma once

#include "engine/base/Size.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

class TextLayout;

// A sprite showing UTF-8 text in a TrueType font. The font name is a font file found through
// FileUtils, a system font's name, or anything else (then DejaVu Sans). The size is in points;
// the text is rendered at size * content scale pixels so it stays sharp. Dimensions (points):
// none (0 by 0) gives one line per text line and the widest line's width; a width alone wraps
// the words at that width and takes the height from the text; both fix the box. The content
// size is the rendered text's, or the dimensions where given. Glyphs are white, tinted by the
// sprite's colour.
//
// The characters are drawn as quads of their glyphs in the shared atlas pages (GlyphCache), laid
// out as TextRasterizer renders the whole text, so labels batch with each other and with sprites
// of the same page, and a changed text only uploads glyphs not shown before. The sprite's texture
// is then the page of its glyphs (null while nothing is shown). Fonts larger than
// kMaxGlyphPixelSize pixels, and glyphs that no page can take, are drawn as before: the whole
// text rendered into a texture of the label's own. Sprite flipping does not mirror glyph quads.
class LabelTTF : public Sprite {
public:
    static constexpr int kMaxGlyphPixelSize = 256;

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    LabelTTF();
    ~LabelTTF() override;

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextAlignment hAlignment = TextAlignment::Center,
                        VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The font file the text is drawn with (after fallback).
    std::string getFontFile() const;
    // Lines of the shown text after wrapping.
    int getLineCount() const { return m_lineCount; }
    // Where the shown text's lines lie in the label's space (points): each line as wide as its
    // text at its alignment, one line skip high. Inside the content rectangle, which with fixed
    // dimensions can be much larger than the text; empty without text or font.
    Rect getTextBox() const;
    // How many points the shown text needs beyond the dimensions: width for its widest word
    // (broken between characters otherwise), height for its lines (cut by a fixed height).
    // Zero for a side that comes from the text, or when it fits.
    Size getTextOverflow() const;

    // The glyph quads in the label's space (points; texture coordinates in their pages), grouped
    // by page; empty when the label draws a texture of its own or shows nothing.
    const std::vector<V3F_C4B_T2F_Quad>& getGlyphQuads() const { return m_glyphQuads; }

    void draw() override;

protected:
    // Renders the shown text again; the text field shows its placeholder through this.
    void renderText(const std::string& shown);

private:
    void refresh() { renderText(m_shown); }
    // The font size and dimensions in pixels at the content scale factor (0: the side comes from
    // the text), and that factor.
    struct PixelSizes {
        float scale;
        int font;
        int width;
        int height;
    };
    PixelSizes pixelSizes() const;
    // The shown text laid out again at the label's pixel size; false without a font.
    bool measure(TextLayout& layout, float& scale) const;
    // Lays the text out as glyph quads; false when it must be rendered whole instead.
    bool layOutGlyphs(const std::string& shown, int pixelSize, int width, int height, float scale);

    // Consecutive quads of one page.
    struct GlyphRun {
        Texture2D* page = nullptr; // kept by the atlas pages
        std::size_t first = 0;
        std::size_t count = 0;
    };

    std::string m_text;
    std::string m_shown;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextAlignment m_hAlignment = TextAlignment::Center;
    VerticalTextAlignment m_vAlignment = VerticalTextAlignment::Top;
    int m_lineCount = 0;
    bool m_ready = false;
    std::vector<V3F_C4B_T2F_Quad> m_glyphQuads;
    std::vector<GlyphRun> m_glyphRuns;
    Color4B m_glyphColor;
    bool m_glyphColorStale = true;
};

} // namespace engine
