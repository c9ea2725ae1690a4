#pragma once

#include "engine/base/Object.h"
#include "game/navigation/KrSceneKey.h"

namespace engine {
class Scene;
}

namespace kerrow {

// Makes the game's screens by key.
class KrSceneFactory : public engine::Object {
public:
    // Autoreleased.
    static KrSceneFactory* create();
    // A new autoreleased scene for the key; null for a key it cannot make.
    engine::Scene* getScene(KrSceneKey key) const;
};

} // namespace kerrow
