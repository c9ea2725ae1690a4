#pragma once

#include "engine/base/Size.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextAlignment.h"

#include <string>

namespace engine {

// A sprite showing UTF-8 text in a TrueType font. The font name is a font file found through
// FileUtils, a system font's name, or anything else (then DejaVu Sans). The size is in points;
// the text is rendered at size * content scale pixels so it stays sharp. Dimensions (points):
// none (0 by 0) gives one line per text line and the widest line's width; a width alone wraps
// the words at that width and takes the height from the text; both fix the box. The content
// size is the rendered text's, or the dimensions where given. Glyphs are white, tinted by the
// sprite's colour.
class LabelTTF : public Sprite {
public:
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

protected:
    // Renders the shown text again; the text field shows its placeholder through this.
    void renderText(const std::string& shown);

private:
    void refresh() { renderText(m_shown); }

    std::string m_text;
    std::string m_shown;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextAlignment m_hAlignment = TextAlignment::Center;
    VerticalTextAlignment m_vAlignment = VerticalTextAlignment::Top;
    int m_lineCount = 0;
    bool m_ready = false;
};

} // namespace engine
