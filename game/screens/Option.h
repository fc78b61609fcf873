#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

class FpsSetting;
class GameUI;
class NightPause;

// The options page over the game scene and its return-to-title page. Brightness and the controls' opacity
// take effect while their sliders move; every setting is stored and saved only when the pages close.
// Sits on the same object as the HUD's GameUI. The quality dropdown shows the level in effect; a pick
// applies at once and is kept with the settings.
class Option : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  // Editor references.
  engine::Handle<engine::SceneObject> option;
  engine::Handle<engine::SceneObject> goTotitle;
  engine::Handle<engine::Text> contrastValue;
  engine::Handle<engine::Slider> contrastSlider;
  engine::Handle<engine::Text> sensiValue;
  engine::Handle<engine::Slider> sensiSlider;
  engine::Handle<engine::Light> playersLight;
  engine::Handle<engine::Dropdown> qualityDropdown;  // QualitySettings' choices, highest first
  engine::Handle<engine::AudioSource> optionClick;
  engine::Handle<engine::Slider> transparencySlider;
  engine::Handle<engine::Text> transparencyValue;
  engine::Handle<engine::Toggle> showFPS;
  engine::Handle<FpsSetting> fps;
  engine::Handle<engine::Toggle> UIfade;
  // Taken from the own object when the scene starts.
  engine::Handle<GameUI> gameUI;
  engine::Handle<NightPause> pause;  // the night stands still while a page is open

  enum Page { kClosed = 0, kOptions = 1, kBackToTitle = 2 };

  // Slider (0 to 1) and stored value, both ways.
  static float ContrastFromSlider(float s) { return 2 * s + 1; }
  static float SliderFromContrast(float v) { return (v - 1) * 0.5f; }
  static float SensiFromSlider(float s) { return 20 * s; }
  static float SliderFromSensi(float v) { return v / 20; }

  void Start() override;

  void InitOption();
  void UpdateOption();
  void ShowOptionPage(int num);
  void BackToTitle();
  void ChangeQuality();
  void ResetCamera();
};

}  // namespace game
