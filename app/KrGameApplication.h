#pragma once

#include "kit/services/wrApplication.h"

namespace kerrow {

// The application object: one per process, made when the host loads the library (which sets up
// the advertising services) and never destroyed. The engine runs it once the first surface
// exists; the host's activity events and the engine's background events arrive here.
class KrGameApplication : public wrenlib::wrApplication {
public:
    // Initialises Chartboost, AdMob and Kiip with the build settings.
    KrGameApplication();

    // Once: director set-up, the game manager's start-up, the random seed from the clock, the
    // splash screen, the music, the rate-us launch count. False when the package's configuration
    // is broken (nothing runs then). A later call does nothing and answers true.
    bool applicationDidFinishLaunching() override;
    // Pauses the director and fans out.
    void applicationDidEnterBackground() override;
    // Resumes the director, fans out, counts a use for rate-us.
    void applicationWillEnterForeground() override;
    // Focus changes only fan out.
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    // The running screen's answer. Swallowed (true) with no screen yet, during a slide, and while
    // a scene change is pending (the screen that would get it is leaving).
    bool onBackPressed() override;

private:
    bool m_launched = false;
};

} // namespace kerrow
