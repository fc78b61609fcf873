/*
 * Previews a brightness live while its page is open, then saves it or puts the old one back.
 * Slider moves go through Apply, which writes the shared contrast at once, and both ways out end
 * in Close.
 */
#include "game/screens/BrightnessCheck.h"

#include "engine/core/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/Option.h"
#include "game/screens/ScreenObjects.h"

namespace game {

void BrightnessCheck::Start() {
  ScreenObjects::SetActive(page, false);
  if (atFirstStart && !CrossScenesInformation::settings.brightnessChecked) Open();
}

void BrightnessCheck::Open() {
  openedAt_ = CrossScenesInformation::contrast;
  // Setting the value silently keeps the slider from reporting its own initialisation as a change.
  if (slider) slider->SetValueWithoutNotify(Option::SliderFromContrast(openedAt_));
  Apply(openedAt_);
  ScreenObjects::SetActive(page, true);
}

void BrightnessCheck::OnSlider() {
  if (slider) Apply(Option::ContrastFromSlider(slider->Value()));
}

void BrightnessCheck::Done() { Close(); }

void BrightnessCheck::Skip() {
  // The tried value is already in the shared contrast, so it must be restored before Close saves
  // the record.
  Apply(openedAt_);
  Close();
}

void BrightnessCheck::Apply(float contrast) {
  CrossScenesInformation::contrast = contrast;
  if (playersLight) playersLight->intensity = contrast;
  if (symbol) {
    const float grey = SymbolGrey(contrast);
    symbol->color = {grey, grey, grey, 1};
  }
  if (value) value->text = engine::FormatFixed(contrast, 1);
}

void BrightnessCheck::Close() {
  ScreenObjects::SetActive(page, false);
  CrossScenesInformation::settings.brightnessChecked = true;
  CrossScenesInformation::SaveSettings();
  // The brightness lives in the saved record, as the options keep it.
  CrossScenesInformation::Save();
  if (option) option->InitOption();
}

}  // namespace game
