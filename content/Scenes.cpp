/*
 * Hands the scene manager four pairs of name and builder; scenes are loaded by these exact
 * strings, so renaming one means changing its callers too.
 */
#include "content/Scenes.h"

#include "content/scenes/EndingScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/NightStartScene.h"
#include "content/scenes/TitleScene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register("Title", &BuildTitleScene);
  scenes.Register("NightStart", &BuildNightStartScene);
  scenes.Register("Game", &BuildGameScene);
  scenes.Register("Ending", &BuildEndingScene);
}

}  // namespace content
