/*
 * Creates text-input labels and reports keyboard changes to their delegate. The engine class does
 * the attaching and detaching; the overrides here run it first and send the notice only when it
 * succeeded, so a refused request produces none.
 */
#include "kit/widgets/wrTextFieldTTF.h"

#include "kit/widgets/wrTextFieldTTFDelegate.h"

namespace wrenlib {

wrTextFieldTTF* wrTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const engine::Size& dimensions,
                                                         engine::TextAlignment alignment, const char* fontName,
                                                         float fontSize) {
    auto* field = new wrTextFieldTTF();
    // A null font name is replaced by an empty string before it reaches the engine.
    if (!field->initWithPlaceHolder("", dimensions, alignment, fontName != nullptr ? fontName : "", fontSize)) {
        // The object is not in the autorelease pool yet, so this gives back the one reference that
        // new created.
        field->release();
        return nullptr;
    }
    if (placeholder != nullptr) field->setPlaceHolder(placeholder);
    field->autorelease();
    return field;
}

wrTextFieldTTF* wrTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
    auto* field = new wrTextFieldTTF();
    if (!field->initWithPlaceHolder("", fontName != nullptr ? fontName : "", fontSize)) {
        field->release();
        return nullptr;
    }
    // Set only after initialisation succeeded; a null placeholder leaves the label as initialised.
    if (placeholder != nullptr) field->setPlaceHolder(placeholder);
    field->autorelease();
    return field;
}

bool wrTextFieldTTF::attachWithIME() {
    if (!engine::TextFieldTTF::attachWithIME()) return false;
    // The engine stores its delegate as the plain engine type, so the cast finds out whether it
    // also takes the kit's notices; one that does not is skipped and the result is still true.
    if (auto* delegate = dynamic_cast<wrTextFieldTTFDelegate*>(getDelegate())) delegate->onTextFieldDidAttachWithIME(this);
    return true;
}

bool wrTextFieldTTF::detachWithIME() {
    if (!engine::TextFieldTTF::detachWithIME()) return false;
    if (auto* delegate = dynamic_cast<wrTextFieldTTFDelegate*>(getDelegate())) delegate->onTextFieldDidDetachWithIME(this);
    return true;
}

} // namespace wrenlib
