#pragma once

namespace wrenlib {

class wrRateUsDelegate;
class wrRateUsHandler;

// Decides when to ask the player to rate the game: it counts uses and significant events per
// application version and asks its handler for thresholds, time, storage and the prompt.
class wrRateUs {
public:
    // The one process-wide wrRateUsImpl (kept to the end of the process).
    static wrRateUs* getInstance();
    // Unsets the delegate of the instance if it is this one (called when a delegate goes away).
    static void forgetDelegate(wrRateUsDelegate* delegate);

    // False for a null handler. The handler is borrowed and must outlive every later call.
    virtual bool init(wrRateUsHandler* handler) = 0;
    virtual void setDelegate(wrRateUsDelegate* delegate) = 0;
    virtual wrRateUsDelegate* getDelegate() = 0;
    // Each counts one use (or one significant event) and, when canPrompt is true and the counts,
    // the days and the network allow it, shows the prompt; true when the prompt was shown.
    virtual bool appLaunched(bool canPrompt) = 0;
    virtual bool appEnteredForeground(bool canPrompt) = 0;
    virtual bool userDidSignificantEvent(bool canPrompt) = 0;
    virtual bool showPrompt() = 0;
    // Opens the store page; true when it was opened (the version then counts as rated).
    virtual bool rateApp() = 0;

protected:
    ~wrRateUs() = default;
};

} // namespace wrenlib
