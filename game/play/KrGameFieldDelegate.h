#pragma once

namespace kerrow {

// What the game field reports to its owner (the game scene).
class KrGameFieldDelegate {
public:
    // The game is over: after the final animation of a wrong tap, or at once on the 100th
    // correct tap. The global data holds the guessed-bug count by then.
    virtual void onGameFinished() {}
    // The newest ladybug was tapped; the next move starts when the field enters the stage again.
    virtual void onMoveFinished() {}
    // The final animation starts: the owner's controls must stop reacting.
    virtual void lockHud() {}

protected:
    ~KrGameFieldDelegate() = default;
};

} // namespace kerrow
