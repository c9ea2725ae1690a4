#pragma once

namespace kerrow {

// What a dot of the game field holds.
enum KrDotNodeState {
    // Only between construction and init.
    KrDotNodeStateUnset = -1,
    // No ladybug: the picture is hidden.
    KrDotNodeStateEmpty = 0,
    // A ladybug of an earlier move.
    KrDotNodeStateOldBug = 1,
    // The ladybug of the current move.
    KrDotNodeStateNewBug = 2,
    // The current move's ladybug after a wrong tap: it blinks for good.
    KrDotNodeStateBlinking = 3,
};

} // namespace kerrow
