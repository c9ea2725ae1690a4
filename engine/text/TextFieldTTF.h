#pragma once

#include "engine/base/Color.h"
#include "engine/text/IMEDelegate.h"
#include "engine/text/LabelTTF.h"

#include <string>

namespace engine {

class TextFieldDelegate;

// A TrueType label that takes text from the input method. While its text is empty it shows the
// placeholder in the placeholder colour. attachWithIME opens the keyboard (SDL text input on the
// desktop) once the delegate agrees; typed text arrives through insertText and deleteBackward
// (the input routing calls them), each offered to the delegate first. The return key inserts
// "\n", which is never added to the text: it detaches the field unless the delegate refuses.
class TextFieldTTF : public LabelTTF, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextAlignment alignment, const std::string& fontName, float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);

    TextFieldTTF();
    ~TextFieldTTF() override;

    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextAlignment alignment,
                             const std::string& fontName, float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);

    // Borrowed; the owner clears it before it goes away.
    TextFieldDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    // The typed text (never the placeholder).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_input; }
    // Characters (not bytes) of the typed text.
    std::size_t getCharCount() const { return m_charCount; }

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return m_placeholderColor; }
    // The text colour (the placeholder has its own).
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_textColor; }
    // True while the placeholder is on show.
    bool isShowingPlaceHolder() const { return m_input.empty(); }

    // True when the field is now attached / detached.
    bool attachWithIME() override;
    bool detachWithIME() override;

    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    std::string getContentText() override { return m_input; }

    void draw() override;

protected:
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;

private:
    void show();

    TextFieldDelegate* m_delegate = nullptr;
    std::string m_input;
    std::size_t m_charCount = 0;
    std::string m_placeholder;
    Color3B m_placeholderColor{127, 127, 127};
    Color3B m_textColor = Color3B::white();
};

} // namespace engine
