#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace content {

// The options page ("option") and the return-to-title page ("goTotitle") over the game, both inactive:
// three sliders with their value labels, two toggles, the quality dropdown (ultra, high, medium, low), the
// camera button, and the buttons that close the page, go to the return page, and confirm or refuse it.
struct OptionPageWidgets {
  engine::SceneObject* option = nullptr;
  engine::SceneObject* goTotitle = nullptr;
  engine::Slider* contrastSlider = nullptr;
  engine::Text* contrastValue = nullptr;
  engine::Slider* sensiSlider = nullptr;
  engine::Text* sensiValue = nullptr;
  engine::Slider* transparencySlider = nullptr;
  engine::Text* transparencyValue = nullptr;
  engine::Toggle* showFPS = nullptr;
  engine::Toggle* UIfade = nullptr;
  engine::Dropdown* qualityDropdown = nullptr;
  engine::Button* resetCamera = nullptr;
  engine::Button* close = nullptr;
  engine::Button* toTitle = nullptr;
  engine::Button* confirmTitle = nullptr;
  engine::Button* refuseTitle = nullptr;
};

class OptionPages {
 public:
  static OptionPageWidgets Build(engine::SceneObject& canvas);
};

}  // namespace content
