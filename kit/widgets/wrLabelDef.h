#pragma once

#include "engine/base/Color.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "engine/text/TextAlignment.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

// The description of a label: text (or its localisation key), font key, kind of font, size,
// colour and alignments. Alignments: left/top 0, centre 1, right/bottom 2.
class wrLabelDef : public wrNodeDef {
public:
    static wrLabelDef* create();

    virtual engine::String* getText() const { return m_text.get(); }
    // Retained; setting the string already held does nothing.
    virtual void setText(engine::String* text) { m_text = text; }
    virtual engine::String* getFontName() const { return m_fontName.get(); }
    virtual void setFontName(engine::String* fontName) { m_fontName = fontName; }
    virtual bool getBitmap() const { return m_bitmap; }
    virtual void setBitmap(bool bitmap) { m_bitmap = bitmap; }
    // Points.
    virtual float getFontSize() const { return m_fontSize; }
    virtual void setFontSize(float size) { m_fontSize = size; }
    virtual engine::Color3B getFontColor() const { return m_fontColor; }
    virtual void setFontColor(const engine::Color3B& color) { m_fontColor = color; }
    virtual engine::TextAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    virtual void setHorizontalAlignment(engine::TextAlignment alignment) { m_horizontalAlignment = alignment; }
    virtual engine::VerticalTextAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    virtual void setVerticalAlignment(engine::VerticalTextAlignment alignment) { m_verticalAlignment = alignment; }
    virtual bool getLocalized() const { return m_localized; }
    virtual void setLocalized(bool localized) { m_localized = localized; }

    // Convenience for code that makes labels (null clears).
    void setText(const char* text) { setText(text != nullptr ? engine::String::create(text) : nullptr); }
    void setFontName(const char* name) { setFontName(name != nullptr ? engine::String::create(name) : nullptr); }

private:
    engine::Retained<engine::String> m_text;
    engine::Retained<engine::String> m_fontName;
    bool m_bitmap = false;
    float m_fontSize = 0;
    engine::Color3B m_fontColor{0, 0, 0};
    // The loader always sets both; a description made in code centres its text.
    engine::TextAlignment m_horizontalAlignment = engine::TextAlignment::Center;
    engine::VerticalTextAlignment m_verticalAlignment = engine::VerticalTextAlignment::Center;
    bool m_localized = false;
};

} // namespace wrenlib
