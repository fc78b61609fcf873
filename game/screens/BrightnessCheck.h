#pragma once

#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Option;

// The brightness check: a dark symbol that should be barely visible and a slider, as console games
// calibrate. It sets the brightness the options set (contrast, the player's light), so it shows there
// too. On the first start it opens by itself; it can be skipped, and opened again from the options.
class BrightnessCheck : public engine::Component {
 public:
  // Editor references.
  engine::Handle<engine::SceneObject> page;
  engine::Handle<engine::Slider> slider;  // 0 to 1, as the options' brightness slider
  engine::Handle<engine::Text> symbol;
  engine::Handle<engine::Text> value;
  engine::Handle<engine::Light> playersLight;  // in the game scene
  engine::Handle<Option> option;               // in the game scene: shows the new brightness
  bool atFirstStart = false;                   // the title's: opens by itself until done once

  // The symbol's grey at a brightness: just above black at the right setting.
  static float SymbolGrey(float contrast) { return 0.022f * contrast; }

  void Start() override;
  void Open();
  void OnSlider();
  // Keeps the brightness chosen.
  void Done();
  // Leaves the brightness as it was when the check opened.
  void Skip();

 private:
  void Close();
  void Apply(float contrast);

  float openedAt_ = 1;
};

}  // namespace game
