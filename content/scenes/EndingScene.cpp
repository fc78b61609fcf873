#include "content/scenes/EndingScene.h"

#include "content/TextAssets.h"
#include "content/scenes/SceneBasics.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "game/screens/Ending.h"

namespace content {

namespace {
// The music's level before it rises with the crack.
constexpr float kQuietMusic = 0.15f;
}  // namespace

void BuildEndingScene(engine::Scene& scene) {
  const engine::Scene::BuildScope scope(scene);
  // Only the canvas is seen: the view is its plain backdrop, with nothing for post effects to do.
  engine::Camera& camera = AddMainCamera(scene);
  camera.clearColor = engine::Color::Black();
  camera.postEffects = false;
  AddSound(scene, "crack", "crack");
  AddSound(scene, "BGM", "endingMusic", nullptr, kQuietMusic, true);

  engine::SceneObject& owner = scene.CreateObject("Ending");
  game::Ending& ending = owner.AddComponent<game::Ending>();
  ending.dialog = TextAsset("Story");

  engine::SceneObject& canvas = ui::MakeCanvas(scene);
  ui::MakeCover(canvas, "Background", engine::Color::Black());
  // The sentences hang from the top of a box as wide as the longest one and centred on the screen, so
  // each new one is written below the last and nothing already read moves.
  const ui::TextStyle story{.size = 40, .font = engine::FontFace::Mincho, .alignment = engine::TextAlignment::TopLeft};
  ending.endingDialog = &ui::MakeLabel(canvas, "endingDialog", "", {{840, 160}, {0, 0}}, story);
  engine::Text& after = ui::MakeLabel(canvas, "endingDialog2", TextAsset("EndingAfter"), {{1000, 360}, {0, 0}},
                                      {.size = 48, .font = engine::FontFace::Mincho});
  after.Object().SetActive(false);
  ending.endingDialog2 = &after;
}

}  // namespace content
