#include "content/scenes/NightStartScene.h"

#include <cmath>
#include <string>

#include "content/TextAssets.h"
#include "content/scenes/SceneBasics.h"
#include "content/ui/Icons.h"
#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "game/screens/BreakDialog.h"

namespace content {

namespace {

using engine::FontFace;
using engine::TextAlignment;
using ui::Place;

constexpr engine::Color kLampGlow{1.0f, 0.86f, 0.62f, 0.22f};
constexpr float kNightmareSeconds = 2.0f;

// The glow over the page: steady, or a flicker that dies into a dull red as the night begins.
void AddLampStates(engine::Animator& animator) {
  animator.AddState("Idle", true, 0, [](engine::SceneObject& lamp, float) {
    if (auto* glow = lamp.GetComponent<engine::Image>()) glow->color = kLampGlow;
  });
  animator.AddState("StartNightmare", false, kNightmareSeconds, [](engine::SceneObject& lamp, float t) {
    auto* glow = lamp.GetComponent<engine::Image>();
    if (!glow) return;
    const float fading = 1 - t / kNightmareSeconds;
    const float flicker = std::sin(t * 53.0f) * std::sin(t * 17.0f) > 0.1f ? 1.0f : 0.15f;
    glow->color = {0.5f + 0.5f * fading, 0.08f + 0.78f * fading * fading, 0.06f + 0.56f * fading * fading,
                   kLampGlow.a * (0.6f + 1.4f * fading) * flicker};
  });
}

}  // namespace

void BuildNightStartScene(engine::Scene& scene) {
  const engine::Scene::BuildScope scope(scene);
  // Only the canvas is seen: the view is its plain backdrop, with nothing for post effects to do.
  engine::Camera& camera = AddMainCamera(scene);
  camera.clearColor = Palette::kNight;
  camera.postEffects = false;
  AddSound(scene, "pageMekuri", "pageTurn", nullptr, 0.8f);
  engine::SceneObject& sounds = scene.CreateObject("Sounds");
  AddSound(scene, "start", "start", &sounds);

  engine::SceneObject& owner = scene.CreateObject("BreakDialog");
  game::BreakDialog& dialog = owner.AddComponent<game::BreakDialog>();
  const engine::Handle<game::BreakDialog> handle(dialog);
  dialog.nightIntro = TextAsset("Story");

  engine::SceneObject& canvas = ui::MakeCanvas(scene);
  ui::MakeCover(canvas, "Paper", {0.045f, 0.04f, 0.035f, 1});
  // A lamp above the page: its glow is centred on the top edge, so only its lower half shows.
  engine::Image& lamp = ui::MakePanel(canvas, "lamp", {{1600, 1100}, {0, 550}, {0.5f, 1}}, kLampGlow, Icons::Glow());
  lamp.preserveAspect = false;
  lamp.raycastTarget = false;
  auto& lightAnim = lamp.Object().AddComponent<engine::Animator>();
  AddLampStates(lightAnim);
  dialog.lightAnim = &lightAnim;

  dialog.dayHeading = Labels::Get("briefing.day");
  dialog.nightIndexUGUI = &ui::MakeLabel(canvas, "nightIndex", "", {{600, 90}, {0, -40}, {0.5f, 1}},
                                         {.size = 56, .font = FontFace::Mincho});
  const Place body{{1040, 430}, {0, -10}};
  dialog.dialogUGUI = &ui::MakeLabel(canvas, "dialog", "", body,
                                     {.size = 34, .font = FontFace::Mincho, .alignment = TextAlignment::Top});
  // The control pages describe the controls in use: the mouse and keys, a pad, or the touch screen.
  const engine::Input& input = scene.GetRuntime().Service<engine::Input>();
  const std::string controls = input.ControlScheme() == engine::ControlScheme::Pc ? "Pc"
                               : input.GamepadPresent()                           ? "Pad"
                                                                                  : "";
  for (const char* page : {"Tutorial1", "Tutorial2", "Tutorial3"}) {
    engine::Text& text =
        ui::MakeLabel(canvas, page, TextAsset(page + controls), body, {.size = 34, .alignment = TextAlignment::Top});
    text.Object().SetActive(false);
    dialog.tutorials.push_back(&text.Object());
  }

  engine::Button& previous =
      ui::MakeButton(canvas, "left", Labels::Get("briefing.prev"), {{260, 96}, {60, 40}, {0, 0}});
  previous.onClick.AddListener([handle] {
    if (handle) handle->ShowPage(-1);
  });
  dialog.dialogLeftUGUI = &previous.Object();
  engine::Button& next = ui::MakeButton(canvas, "right", Labels::Get("briefing.next"), {{260, 96}, {-60, 40}, {1, 0}});
  next.onClick.AddListener([handle] {
    if (handle) handle->ShowPage(1);
  });
  dialog.dialogRightUGUI = &next.Object();
  engine::Button& start =
      ui::MakeButton(canvas, "start", Labels::Get("briefing.start"), {{340, 104}, {0, 40}, {0.5f, 0}}, 40);
  start.onClick.AddListener([handle] {
    if (handle) handle->OnClickStart();
  });
  dialog.startButton = &start;
  dialog.startButtonTextUGUI = start.Object().Find("Text")->GetComponent<engine::Text>();

  // Black at first: the briefing fades in from the title's fade.
  dialog.fade = &ui::MakeCover(canvas, "fade", engine::Color::Black());
}

}  // namespace content
