#pragma once

#include "engine/base/Retained.h"
#include "kit/services/wrAlertViewDef.h"
#include "kit/services/wrAlertViewFacade.h"

#include <jni.h>

#include <cstdint>

namespace wrenlib {

// The alert facade over the host's Java class wrAlertViewHelper. The Java alert exists exactly
// while the alert is both shown and on stage.
//
// Java gets a handle, not the facade's address: every Java alert is created with a fresh handle
// (a 64-bit number, never 0, never reused) that stays in a table of live alerts until that Java
// alert is removed or the facade is destroyed. A button press for a handle that is no longer in
// the table (a press that raced with the removal) is ignored.
class wrAlertViewImpl : public wrAlertViewFacade {
public:
    static constexpr unsigned kMaxButtons = 3;

    // Null for a null description.
    static wrAlertViewImpl* create(wrAlertViewDef* def);
    ~wrAlertViewImpl() override;

    void setDelegate(wrAlertViewFacadeDelegate* delegate) override { m_delegate = delegate; }
    wrAlertViewFacadeDelegate* getDelegate() const override { return m_delegate; }
    void onEnter() override;
    void onExit() override;
    void show() override;
    void hide() override;
    wrAlertViewStyle getStyle() const override;
    wrKeyboardType getKeyboardType() const override;
    // Only for the text-input styles while the Java alert exists.
    const char* getText() override;
    const char* getLogin() override { return nullptr; }
    const char* getPassword() override { return nullptr; }

    bool isShown() const { return m_shown; }
    bool isOnStage() const { return m_onStage; }
    bool hasJavaAlert() const { return m_alert != nullptr; }
    // The handle Java holds for the current Java alert; 0 when there is none.
    std::int64_t getHandle() const { return m_handle; }

    // The facade whose current Java alert has the handle; null for an unknown (or stale) handle.
    static wrAlertViewImpl* findByHandle(std::int64_t handle);
    // A button press from Java: tells the delegate of the facade the handle names, if it is live.
    static void dispatchButtonClicked(std::int64_t handle, int button);

private:
    wrAlertViewImpl() = default;
    bool init(wrAlertViewDef* def);
    void createJavaAlert();
    void removeJavaAlert();

    engine::Retained<wrAlertViewDef> m_def;
    wrAlertViewFacadeDelegate* m_delegate = nullptr;
    jobject m_alert = nullptr;
    std::int64_t m_handle = 0;
    bool m_onStage = false;
    bool m_shown = false;
};

} // namespace wrenlib

// wrAlertViewHelper.onButtonClicked(long alert, int button), called by the host on the GL thread.
extern "C" JNIEXPORT void JNICALL Java_com_wrenlib_wrAlertViewHelper_onButtonClicked(JNIEnv* env, jclass cls,
                                                                                      jlong alert, jint button);
