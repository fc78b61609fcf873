/*
 * Connects the option controls with the settings kept in CrossScenesInformation. Start finds the
 * HUD and fills the controls from the stored values, and UpdateOption turns slider positions into
 * labels, HUD opacity and light while a page is open. ShowOptionPage switches between the pages,
 * and on closing it reads the controls back into CrossScenesInformation and saves. Quality takes
 * its own path through ChangeQuality, which applies and saves each pick immediately.
 */
#include "game/screens/Option.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "game/hud/GameUI.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/GameEvents.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/NightPause.h"
#include "game/screens/ScreenObjects.h"

namespace game {

namespace {

void SetLabel(const engine::Handle<engine::Text>& label, float value) { label->text = engine::FormatFixed(value, 1); }

float ValueOf(const engine::Handle<engine::Slider>& slider) { return slider->Value(); }

}  // namespace

void Option::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("option", option);
  references.Required("goTotitle", goTotitle);
  references.Required("contrastValue", contrastValue);
  references.Required("contrastSlider", contrastSlider);
  references.Required("sensiValue", sensiValue);
  references.Required("sensiSlider", sensiSlider);
  references.Required("playersLight", playersLight);
  references.Required("qualityDropdown", qualityDropdown);
  references.Required("optionClick", optionClick);
  references.Required("transparencySlider", transparencySlider);
  references.Required("transparencyValue", transparencyValue);
  references.Required("showFPS", showFPS);
  references.Required("fps", fps);
  references.Required("UIfade", UIfade);
}

// gameUI must be found before InitOption, which ends in UpdateOption and uses it without a test;
// if it is missing, the component switches itself off. NightPause is optional, so pause is tested
// where it is used.
void Option::Start() {
  gameUI = RequireComponent<GameUI>();
  if (!gameUI) {
    SetEnabled(false);
    return;
  }
  pause = GetComponent<NightPause>();
  gameUI->HideUIs(false);
  ScreenObjects::SetActive(option, false);
  ScreenObjects::SetActive(goTotitle, false);
  InitOption();
}

void Option::InitOption() {
  // Without notifying: UpdateOption runs once below, after every control holds its stored value.
  contrastSlider->SetValueWithoutNotify(SliderFromContrast(CrossScenesInformation::contrast));
  // Sliders hold 0 to 1, so a stored sensi of 5 sets the slider to 5 / 20 = 0.25, and closing the
  // page turns that back into 20 * 0.25 = 5.
  sensiSlider->SetValueWithoutNotify(SliderFromSensi(CrossScenesInformation::sensi));
  transparencySlider->SetValueWithoutNotify(CrossScenesInformation::UItransparency);
  showFPS->SetIsOnWithoutNotify(CrossScenesInformation::showFPS);
  UIfade->SetIsOnWithoutNotify(CrossScenesInformation::UIfade);
  // The dropdown counts choices, not quality levels, so the level in effect is translated here and
  // ChangeQuality translates back with ChoiceLevel.
  qualityDropdown->SetValueWithoutNotify(
      engine::QualitySettings::ChoiceIndex(GetRuntime().Service<engine::QualitySettings>().Level()));
  SetLabel(contrastValue, CrossScenesInformation::contrast);
  SetLabel(sensiValue, CrossScenesInformation::sensi);
  SetLabel(transparencyValue, CrossScenesInformation::UItransparency);
  UpdateOption();
}

// A preview that leaves CrossScenesInformation alone: a brightness slider at 0.25 gives 2 * 0.25 +
// 1 = 1.5 for both the label and the light's intensity. For sensitivity only the label follows the
// slider; the value itself is stored on closing.
void Option::UpdateOption() {
  const float contrast = ContrastFromSlider(ValueOf(contrastSlider));
  const float opacity = ValueOf(transparencySlider);
  SetLabel(sensiValue, SensiFromSlider(ValueOf(sensiSlider)));
  SetLabel(contrastValue, contrast);
  SetLabel(transparencyValue, opacity);
  gameUI->ChangeTransparency(opacity);
  playersLight->intensity = contrast;
}

// Takes a Page value. Going from the options to the return-to-title page is another call with a
// nonzero num, so the HUD stays hidden and the night stays paused in between.
void Option::ShowOptionPage(int num) {
  gameUI->HideUIs(num != kClosed);
  ScreenObjects::SetActive(option, num == kOptions);
  ScreenObjects::SetActive(goTotitle, num == kBackToTitle);
  if (pause) pause->SetInMenu(num != kClosed);
  // Opening either page ends here; only kClosed goes on to store and save, reading the sliders
  // even if none was moved.
  if (num != kClosed) {
    optionClick->Play();
    return;
  }
  CrossScenesInformation::sensi = SensiFromSlider(ValueOf(sensiSlider));
  CrossScenesInformation::contrast = ContrastFromSlider(ValueOf(contrastSlider));
  CrossScenesInformation::UItransparency = ValueOf(transparencySlider);
  CrossScenesInformation::showFPS = showFPS->IsOn();
  // Only switching on needs a call: the counter routine reads the flag after each wait and ends by
  // itself once it is off.
  if (CrossScenesInformation::showFPS) fps->ShowFPS();
  gameUI->fps->Object().SetActive(CrossScenesInformation::showFPS);
  CrossScenesInformation::UIfade = UIfade->IsOn();
  CrossScenesInformation::Save();
}

void Option::BackToTitle() {
  // Leaving a night half played ends it.
  if (GetScene().Name() == "Game") {
    // Sent before the scene change, while this component and its scene still exist to be the
    // sender. In any other scene no night is reported.
    GameEvents::Emit(*this, "nightEnd", [] { return GameEvents::Fields{{"result", "quit"}}; });
  }
  // The open page may still hold the clock at zero here; NightPause sets it running again in its
  // OnDestroy.
  GetRuntime().Scenes().LoadScene("Title");
}

void Option::ChangeQuality() {
  const int index = qualityDropdown->Value();
  engine::Log::Write(std::to_string(index));
  const int level = engine::QualitySettings::ChoiceLevel(index);
  // A negative level means the choice stands for no level; going on would turn it into a huge
  // index into kLevels.
  if (level < 0) return;
  GetRuntime().Service<engine::QualitySettings>().SetLevel(level, true);
  engine::Log::Write(std::string("switched ") +
                     engine::QualitySettings::kLevels[static_cast<std::size_t>(level)].choice);
  CrossScenesInformation::settings.quality = level;
  CrossScenesInformation::SaveSettings();
}

void Option::ResetCamera() {
  if (engine::SceneObject* camera = GetScene().Find("player/MainCamera")) {
    // Clears only the camera's rotation relative to its parent, so the view lines up with the
    // player object again while the player keeps its own heading.
    camera->SetLocalEulerAngles({0, 0, 0});
  } else {
    ReportContentFault("no player/MainCamera");
  }
}

}  // namespace game
