#pragma once

#include "engine/base/Point.h"

#include <jni.h>

#include <string>
#include <vector>

namespace kerrow {

// What a player (a person, a test script, the host's player bot) sees of the game: which screen
// waits for input, and where the things to tap are. GL thread only.
class KrPlaySight {
public:
    KrPlaySight() = delete;

    // The key (KrSceneKey) of the screen that is ready for input: the running scene is one of the
    // game's screens, no transition runs, no scene change is queued and the screen is not
    // locked; on the game screen the field also waits for a tap. -1 when none is ready.
    static int getReadyScreen();

    // The points of a target in world coordinates (canvas points, origin bottom left):
    // - "newest": the dot of the current move's ladybug (at most one);
    // - "older": every dot holding a ladybug of an earlier move, in index order;
    // - any other name: the centre of the world bounding box of every visible node of the
    //   running scene built under that name (Node::getBuildName), in drawing order.
    // Empty when there is none (also while a transition runs).
    static std::vector<engine::Point> findTargets(const std::string& name);
    // The same points in window pixels from the top-left corner, as a touch is injected.
    static std::vector<engine::Point> findTargetsInWindow(const std::string& name);

    // The guessed bugs of the game played last.
    static int getLastResult();

    // Binds the natives of the host's com.kerrow.KrPlaySight; false when they cannot be bound.
    static bool registerNatives(JNIEnv* env);

    // The names of the field's targets.
    static constexpr const char* kNewest = "newest";
    static constexpr const char* kOlder = "older";
};

} // namespace kerrow
