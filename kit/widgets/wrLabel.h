#pragma once

#include "engine/base/Color.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/resources/wrLocalizationManagerDelegate.h"
#include "kit/widgets/wrNode.h"

namespace wrenlib {

class wrLabelDef;

// One text in a TrueType or bitmap font. The text and the font name may be localisation keys:
// the font key is always translated (a language may use another font) and then mapped by the
// font manager; the text is translated when the label is localised. The label follows a change
// of language by itself. Its content size always equals the drawn text's, so anchors place the
// text; a non-zero content width from the description becomes the wrapping width.
class wrLabel : public wrNode, public wrLocalizationManagerDelegate {
public:
    // Null when the node cannot initialise or the font cannot be loaded.
    static wrLabel* create(wrLabelDef* def);

    wrLabel();
    ~wrLabel() override;

    // The font key as given (untranslated); null before init.
    virtual engine::String* getFontName() const { return m_fontName.get(); }
    // Ignored for null; otherwise a copy is stored and shown (translated when localised).
    virtual void setText(engine::String* text);
    // A new autoreleased copy of the stored (untranslated) text; null when the label never had one.
    virtual engine::String* getText() const;
    // A new autoreleased string: the translation of the stored text when localised, else a copy.
    virtual engine::String* getLocalizedText() const;
    // Dump fields: the text shown, and the text key when localised.
    void appendDumpFields(std::string& line) const override;
    // The colour of the text (both kinds of label); white when there is no inner label.
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override;
    // Points; applied to TrueType labels only.
    virtual void setFontSize(float size);
    virtual float getFontSize() const { return m_fontSize; }
    // A change shows the stored text again (key or translation).
    virtual void setLocalized(bool localized);
    virtual bool getLocalized() const { return m_localized; }
    void languageWasChangedInLocalizationManager(wrLocalizationManager* manager) override;
    using wrNode::init;
    virtual bool init(wrLabelDef* def);
    // Ignored for null; otherwise a copy is stored, resolved and given to the inner label.
    virtual void setFontName(engine::String* fontName);

    void setText(const char* text);
    void setFontName(const char* fontName);

    // The engine label that draws the text (a LabelTTF or a LabelBMFont); a child.
    engine::Node* getInnerLabel() const { return m_label; }
    bool isBitmap() const { return m_bitmap; }
    // Where the shown text lies in the label's space (points): its lines as laid out, which with a
    // wrapping width may be narrower than the content size. A bitmap-font label's content rectangle.
    engine::Rect getTextBox() const;
    // How many points the shown text needs beyond the room its description gives (a word wider
    // than the wrapping width, lines below a fixed height); zero when it fits.
    engine::Size getTextOverflow() const;
    // Whether the label shows a localisation key for want of its text: localised and the key has
    // none in the current language, or the shown text is a key that a look-up found missing.
    bool isShowingMissingKey() const;

    // The font file for a font key: translated, then mapped by the font manager.
    static std::string resolveFontFile(const char* fontName);

private:
    void syncContentSize();

    engine::Retained<engine::String> m_fontName;
    engine::Retained<engine::String> m_text;
    engine::Node* m_label = nullptr;
    bool m_bitmap = false;
    float m_fontSize = 0;
    bool m_localized = false;
};

} // namespace wrenlib
