#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "kit/services/wrAlertViewFacadeDelegate.h"
#include "kit/services/wrAlertViewStyle.h"
#include "kit/services/wrKeyboardType.h"

namespace wrenlib {

class wrAlertViewDef;
class wrAlertViewDelegate;
class wrAlertViewFacade;

// A platform dialog placed in the scene graph like any node: the dialog is on screen only while
// the node is on stage and shown. Removing the node takes the dialog away but keeps it marked as
// shown, so it comes back when the node enters the stage again.
class wrAlertView : public engine::Node, public wrAlertViewFacadeDelegate {
public:
    // Null for a null description.
    static wrAlertView* create(wrAlertViewDef* def);
    // The platform facade for the description (autoreleased); null for a null description.
    static wrAlertViewFacade* createImpl(wrAlertViewDef* def);
    ~wrAlertView() override;

    // Borrowed; the delegate clears it before it goes away.
    virtual wrAlertViewDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrAlertViewDelegate* delegate) { m_delegate = delegate; }
    virtual void show();
    virtual void hide();
    // The typed texts; null when there are none. Valid until the current autorelease pool drains.
    virtual const char* getText();
    virtual const char* getLogin();
    virtual const char* getPassword();
    // Passes a press of the own facade on to the delegate.
    void onButtonClicked(unsigned index, wrAlertViewFacade* facade) override;
    using engine::Node::init;
    virtual bool init(wrAlertViewDef* def);

    void onEnter() override;
    void onExit() override;

    wrAlertViewStyle getStyle() const;
    wrKeyboardType getKeyboardType() const;
    wrAlertViewFacade* getFacade() const { return m_facade.get(); }

private:
    wrAlertViewDelegate* m_delegate = nullptr;
    engine::Retained<wrAlertViewFacade> m_facade;
};

} // namespace wrenlib
