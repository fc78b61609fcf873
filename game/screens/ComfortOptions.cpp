/*
 * Keeps the page's controls and CrossScenesInformation::settings in step. ShowControls copies the
 * settings into the controls; OnChanged copies the controls back, redraws them, and hands the
 * results to the camera, the HUD and the frame rate before saving. Every editor reference may be
 * empty, and the step that needs it is then skipped. This page and Option's take turns: Open hides
 * the other before showing its own, and Back reverses that.
 */
#include "game/screens/ComfortOptions.h"

#include <cmath>
#include <string>

#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "game/hud/MirroredHud.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/Option.h"
#include "game/screens/ScreenObjects.h"

namespace game {

namespace {

bool IsOn(const engine::Handle<engine::Toggle>& toggle, bool fallback) { return toggle ? toggle->IsOn() : fallback; }

void Show(const engine::Handle<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

// Rounds to whole degrees, so that the stored value matches its label: over 60 to 90, a slider at
// 0.51 gives 75.3 and is kept as 75.
float ComfortOptions::FieldOfViewFromSlider(float s) {
  return std::round(PlayerSettings::kMinFieldOfView +
                    (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView) * s);
}

float ComfortOptions::SliderFromFieldOfView(float degrees) {
  return (degrees - PlayerSettings::kMinFieldOfView) /
         (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView);
}

void ComfortOptions::Start() {
  ScreenObjects::SetActive(page, false);
  ShowControls();
}

void ComfortOptions::Open() {
  if (option) ScreenObjects::SetActive(option->option, false);
  ShowControls();
  ScreenObjects::SetActive(page, true);
}

void ComfortOptions::Back() {
  ScreenObjects::SetActive(page, false);
  if (option) ScreenObjects::SetActive(option->option, true);
}

void ComfortOptions::OpenBrightnessCheck() {
  if (brightness) brightness->Open();
}

// Sets the controls without notifying, so OnChanged can call this without the redraw counting as
// another change.
void ComfortOptions::ShowControls() {
  const PlayerSettings& settings = CrossScenesInformation::settings;
  Show(captions, settings.captions);
  Show(handToggle, settings.handToggle);
  Show(leftHanded, settings.leftHanded);
  Show(invertLook, settings.invertLook);
  Show(frameCap30, settings.frameCap == 30);
  Show(softScares, settings.softScares);
  if (fieldOfView) fieldOfView->SetValueWithoutNotify(SliderFromFieldOfView(settings.fieldOfView));
  if (fieldOfViewValue) fieldOfViewValue->text = std::to_string(static_cast<int>(settings.fieldOfView)) + "°";
}

void ComfortOptions::OnChanged() {
  PlayerSettings& settings = CrossScenesInformation::settings;
  // A toggle that is not there hands back the stored setting unchanged.
  settings.captions = IsOn(captions, settings.captions);
  settings.handToggle = IsOn(handToggle, settings.handToggle);
  settings.leftHanded = IsOn(leftHanded, settings.leftHanded);
  settings.invertLook = IsOn(invertLook, settings.invertLook);
  settings.frameCap = IsOn(frameCap30, settings.frameCap == 30) ? 30 : 60;
  settings.softScares = IsOn(softScares, settings.softScares);
  if (fieldOfView) settings.fieldOfView = FieldOfViewFromSlider(fieldOfView->Value());
  // Redrawn after the rounding, the slider snaps to its whole degree: 0.51 became 75, which puts
  // it at 0.5.
  ShowControls();
  if (playerCamera) playerCamera->fieldOfView = settings.fieldOfView;
  if (hud) hud->Apply(settings.leftHanded);
  GetRuntime().Service<engine::QualitySettings>().SetTargetFrameRate(settings.frameCap);
  CrossScenesInformation::SaveSettings();
}

}  // namespace game
