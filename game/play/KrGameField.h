#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "kit/widgets/wrTableLayoutDelegate.h"

#include <string>

namespace engine {
class Touch;
}

namespace wrenlib {
class wrTableLayout;
}

namespace kerrow {

class KrDotNodeProtocol;
class KrGameFieldDelegate;

// The playing field: 100 dots in 10 rows of 10 (dot 0 top left, dot 9 top right), laid out by a
// table layout centred on the field, and the move logic. Every entry to the stage starts a move:
// one more ladybug on a random empty dot (dot 52 while the tutorial flag is set). Tapping the
// newest ladybug counts it and ends the move (the 100th ends the game at once); tapping an older
// one makes the newest blink and ends the game 1.5 s later; an empty dot is ignored. A touch
// selects the nearest dot within 300 points (in the dots' own space), preferring dots with a
// ladybug; one touch is followed at a time. The owner places the field by its centre.
class KrGameField : public engine::Layer, public wrenlib::wrTableLayoutDelegate {
public:
    enum KrGameFieldState {
        // Constructed, no move yet.
        KrGameFieldStateNone = -1,
        KrGameFieldStateStart = 0,
        KrGameFieldStateTutorialPoint = 1,
        KrGameFieldStateNextPoint = 2,
        KrGameFieldStateWaiting = 3,
        KrGameFieldStateEmptyTap = 4,
        // An older ladybug was tapped: the game is over (final animation, then the report).
        KrGameFieldStateWrongTap = 5,
        // The newest ladybug was tapped; kept until the next move starts.
        KrGameFieldStateRightTap = 6,
    };

    static constexpr int kRows = 10;
    static constexpr int kColumns = 10;
    static constexpr int kNumberOfDots = kRows * kColumns;
    static constexpr int kTutorialIndex = 52;
    // Seconds between a wrong tap and the report of the game's end.
    static constexpr float kFinalAnimationDuration = 1.5f;
    // How far from a dot's centre a touch may be to select it, in the dot's own points.
    static constexpr float kSelectionRadius = 300.0f;

    // Autoreleased; null when it cannot be made.
    static KrGameField* create();
    ~KrGameField() override;

    // Borrowed; the owner clears it before it goes away.
    virtual KrGameFieldDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(KrGameFieldDelegate* delegate) { m_delegate = delegate; }
    // Judges a tap on the dot; ignored unless the field waits for a tap.
    virtual void onDotClicked(KrDotNodeProtocol* dot);
    unsigned getNumberOfRows(wrenlib::wrTableLayout* layout) override;
    unsigned getNumberOfColumns(wrenlib::wrTableLayout* layout) override;
    // The dot of index row * 10 + column.
    engine::Node* getNodeForCell(unsigned row, unsigned column, wrenlib::wrTableLayout* layout) override;

    bool init() override;
    // Starts a move.
    void onEnter() override;
    // Forgets the touch it follows (it hears no end off stage) and drops the highlight.
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A cancelled touch counts as a tap where it was.
    void touchCancelled(engine::Touch* touch) override;
    // " state=none|start|tutorial|next|waiting|empty_tap|wrong_tap|right_tap newest=N guessed=N".
    void appendDumpFields(std::string& line) const override;

    unsigned getNumberOfDots() const;
    // Borrowed; null when out of range.
    KrDotNodeProtocol* getDotAtIndex(unsigned index) const;
    KrGameFieldState getState() const { return m_state; }
    // The dot that received the current move's ladybug.
    int getNewestIndex() const { return m_newestIndex; }
    // The newest ladybugs tapped so far in this game.
    int getGuessedCount() const { return m_guessedCount; }
    // The dot under the finger; null when none.
    KrDotNodeProtocol* getSelectedDot() const { return m_selectedDot; }
    // Borrowed (a child of the field).
    wrenlib::wrTableLayout* getTableLayout() const { return m_tableLayout; }

    // The steps of the move logic.
    void setState(KrGameFieldState state);
    void setTutorialPoint();
    void setNextPoint();
    void showFinalAnimation();
    // Moves the highlight to the best dot for the touch; false when no dot is near enough.
    bool updateSelection(engine::Touch* touch);
    void onFinalAnimationFinished();

protected:
    KrGameField();

private:
    void placeNewest(int index);

    KrGameFieldDelegate* m_delegate = nullptr;
    wrenlib::wrTableLayout* m_tableLayout = nullptr;
    engine::Retained<engine::Array> m_dots;
    int m_guessedCount = 0;
    int m_newestIndex = 0;
    KrGameFieldState m_state = KrGameFieldStateNone;
    engine::Touch* m_trackedTouch = nullptr;
    KrDotNodeProtocol* m_selectedDot = nullptr;
};

} // namespace kerrow
