#pragma once

namespace wrenlib {

// Told which button of the rating prompt the player chose.
class wrPromptListener {
public:
    virtual void onRateUsClicked() = 0;
    virtual void onRemindMeClicked() = 0;
    virtual void onCancelClicked() = 0;

protected:
    ~wrPromptListener() = default;
};

} // namespace wrenlib
