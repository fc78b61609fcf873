/*
 * Builds the hidden pause page, whose full-screen cover doubles as the button that resumes the
 * night, and leaves a pointer to the page in the NightPause.
 */
#include "content/hud/PauseOverlay.h"

#include "content/hud/HudLabels.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "game/screens/NightPause.h"

namespace content {

engine::SceneObject& BuildPauseOverlay(engine::SceneObject& canvas, game::NightPause& pause) {
  engine::SceneObject& overlay = ui::MakePage(canvas, "pause");
  engine::Image& cover = ui::MakeCover(overlay, "Backdrop", Palette::kPageBackdrop);
  auto& button = cover.Object().AddComponent<engine::Button>();
  button.targetGraphic = &cover;
  // The listener keeps a handle and tests it before the call, so a press that comes after the
  // NightPause has gone does nothing.
  button.onClick.AddListener([handle = engine::Handle<game::NightPause>(pause)] {
    if (handle) handle->Resume();
  });
  // The shortcuts must sit on the same object as the button, since that is what they press.
  for (const engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::JoystickSouth}) {
    cover.Object().AddComponent<engine::KeyShortcut>(key);
  }
  ui::MakeLabel(overlay, "title", HudLabels::Get("pause.title"), {{700, 120}, {0, 50}},
                {.size = 72, .font = engine::FontFace::Mincho});
  ui::MakeLabel(overlay, "hint", HudLabels::Get("pause.hint"), {{700, 60}, {0, -60}},
                {.size = 32, .color = Palette::kDimInk});
  overlay.SetActive(false);
  pause.overlay = &overlay;
  return overlay;
}

}  // namespace content
