#include "content/Scenes.h"

#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  // The four scenes are filled in by their own builders as they are written.
  for (const char* name : {"Title", "NightStart", "Game", "Ending"}) {
    scenes.Register(name, [](engine::Scene& scene) { scene.CreateObject("Main Camera"); });
  }
}

}  // namespace content
