#pragma once

namespace kerrow {

// The game's screens, as the scene factory makes them.
enum KrSceneKey {
    KrSceneKeySplash = 0,
    KrSceneKeyMenu = 1,
    KrSceneKeyGame = 2,
    KrSceneKeyMoveResult = 3,
    KrSceneKeyGameResult = 4,
    KrSceneKeyStatistics = 5,
};

} // namespace kerrow
