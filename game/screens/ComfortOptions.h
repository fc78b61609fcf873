#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class BrightnessCheck;
class MirroredHud;
class Option;

// The options' second page: comfort and access. Each control takes effect at once and is kept with
// the settings beside the saved record. Opened from the options page, it goes back to it.
class ComfortOptions : public engine::Component {
 public:
  // Editor references.
  engine::Handle<engine::SceneObject> page;
  engine::Handle<Option> option;
  engine::Handle<engine::Toggle> captions;
  engine::Handle<engine::Toggle> handToggle;
  engine::Handle<engine::Toggle> leftHanded;
  engine::Handle<engine::Toggle> invertLook;
  engine::Handle<engine::Slider> fieldOfView;  // 0 to 1 over 60 to 90 degrees
  engine::Handle<engine::Text> fieldOfViewValue;
  engine::Handle<engine::Toggle> frameCap30;
  engine::Handle<engine::Toggle> softScares;
  engine::Handle<engine::Camera> playerCamera;
  engine::Handle<MirroredHud> hud;
  engine::Handle<BrightnessCheck> brightness;

  static float FieldOfViewFromSlider(float s);
  static float SliderFromFieldOfView(float degrees);

  void Start() override;
  void Open();
  void Back();
  void OpenBrightnessCheck();
  // Any control changed: the settings follow the controls, take effect and are saved.
  void OnChanged();

 private:
  void ShowControls();
};

}  // namespace game
