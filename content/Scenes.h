#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Registers the builders of every scene of the game.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
