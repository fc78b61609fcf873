#include "content/Scenes.h"

#include "content/scenes/EndingScene.h"
#include "content/scenes/NightStartScene.h"
#include "content/scenes/TitleScene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register("Title", &BuildTitleScene);
  scenes.Register("NightStart", &BuildNightStartScene);
  // The game scene is filled in by its own builder as it is written.
  scenes.Register("Game", [](engine::Scene& scene) { scene.CreateObject("Main Camera"); });
  scenes.Register("Ending", &BuildEndingScene);
}

}  // namespace content
