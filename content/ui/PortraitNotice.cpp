/*
 * Each frame asks the input service whether the screen is upright and lets ShowOverlay build, show
 * or hide the notice in the active scene. While it is shown, the phone picture is posed from the
 * clock alone, so no animation state is kept between frames or scenes.
 */
#include "content/ui/PortraitNotice.h"

#include <algorithm>
#include <cmath>

#include "content/ui/Icons.h"
#include "content/ui/Labels.h"
#include "content/ui/SceneOverlay.h"
#include "content/ui/Widgets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace content::ui {

void PortraitNotice::Build(engine::Scene& scene) {
  engine::SceneObject& canvas = MakeCanvas(scene, kObjectName, kSortingOrder);
  MakeCover(canvas, "Backdrop", engine::Color::Black());
  // Shares its centre with the phone and is made first, so the phone turns on top of it.
  MakePanel(canvas, "Arrow", {{256, 256}, {0, 80}}, Palette::kDimInk, Icons::TurnArrow());
  MakePanel(canvas, "Phone", {{160, 160}, {0, 80}}, Palette::kInk, Icons::Phone());
  MakeLabel(canvas, "Text", Labels::Get("notice.turnSideways"), {{1000, 80}, {0, -120}}, {.size = 44});
}

void PortraitNotice::EndFrame(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.ActiveScene();
  if (!scene) return;
  engine::SceneObject* notice = ShowOverlay(*scene, kObjectName, runtime.Service<engine::Input>().Portrait(), Build);
  if (!notice) return;
  // A quarter turn clockwise, eased, between two still moments, on the clock that a pause leaves running.
  const double phase = std::fmod(engine::Time::unscaledTime(), double{kTurnSeconds}) / kTurnSeconds;
  // Still until 0.6 s, turning until 1.8 s, still until 2.4 s. At 0.9 s the phase is 0.375, t is
  // 0.25 and eased about 0.16, some 14 degrees.
  const float t = std::clamp(static_cast<float>(phase - 0.25) * 2, 0.0f, 1.0f);
  const float eased = t * t * (3 - 2 * t);
  if (engine::SceneObject* phone = notice->Find("Phone")) phone->SetLocalEulerAngles({0, 0, -90 * eased});
}

}  // namespace content::ui
