#include "game/hud/GameUI.h"

#include <vector>

#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/hud/ImageExt.h"
#include "game/hud/TextExt.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

namespace {

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const engine::Handle<T>& component, bool active) {
  if (component) component->Object().SetActive(active);
}

engine::Image* ImageOf(const engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

// The five faded images, in their order: the stick's background and handle, the option button and its
// picture, the map button. The counter text is the sixth faded widget.
std::vector<engine::Image*> FadedImages(const GameUI& ui) {
  const engine::SceneObject* stick = ui.joystick.Get();
  const engine::SceneObject* option = ui.optionButton ? &ui.optionButton->Object() : nullptr;
  std::vector<engine::Image*> images{
      ImageOf(stick ? stick->Find("Background") : nullptr),
      ImageOf(stick ? stick->Find("Background/Handle") : nullptr),
      ImageOf(option),
      ImageOf(option ? option->Find("Image") : nullptr),
      ImageOf(ui.mapButton.Get()),
  };
  std::erase(images, nullptr);
  return images;
}

}  // namespace

void GameUI::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("joystick", joystick);
  references.Required("touchfield", touchfield);
  references.Required("optionButton", optionButton);
  references.Required("taskNumber", taskNumber);
  references.Required("fps", fps);
  references.Required("blood", blood);
  references.Required("gameOver", gameOver);
  references.Required("mapButton", mapButton);
  references.Required("map", map);
  references.Required("eye", eye);
  references.Required("middleText", middleText);
}

void GameUI::Awake() {
  SetActive(joystick, true);
  SetActive(touchfield, true);
  variableJoystick = joystick ? joystick->GetComponent<engine::Joystick>() : nullptr;
}

void GameUI::Update() {
  if (!CrossScenesInformation::UIfade || !variableJoystick) return;
  const bool walking = variableJoystick->Horizontal() != 0 || variableJoystick->Vertical() != 0;
  // Until a fade completes the flag keeps its old value, so the same fade is asked for again each frame;
  // each request starts from the current alpha towards the same end, which looks like one fade.
  if (walking && !dynamicUIisMoving) {
    Fade(true);
  } else if (!walking && dynamicUIisMoving) {
    Fade(false);
  }
}

void GameUI::HideUIs(bool hide) {
  SetActive(joystick, !hide);
  SetObjectActive(optionButton, !hide);
  SetActive(touchfield, !hide);
  SetObjectActive(taskNumber, !hide);
  SetActive(mapButton, !hide);
  if (hide) {
    SetObjectActive(fps, false);
    SetActive(map, false);
  } else {
    SetObjectActive(fps, CrossScenesInformation::showFPS);
  }
}

void GameUI::ChangeTransparency(float a) {
  for (engine::Image* image : FadedImages(*this)) ImageExt::SetOpacity(*image, a);
  if (taskNumber) TextExt::SetOpacity(*taskNumber, a);
}

void GameUI::Fade(bool to0) {
  const float end = to0 ? 0.0f : CrossScenesInformation::UItransparency;
  const float duration = to0 ? 0.1f : 0.5f;
  auto& tweens = GetScene().System<engine::Tweens>();
  // Each tween is tied to its widget, so a widget destroyed meanwhile simply ends its fade.
  for (engine::Image* image : FadedImages(*this)) {
    tweens.To([image] { return image->color.a; }, [image](float a) { ImageExt::SetOpacity(*image, a); }, end, duration)
        .SetTarget(*image);
  }
  if (engine::Text* text = taskNumber.Get()) {
    engine::Handle<GameUI> self(this);
    tweens.To([text] { return text->color.a; }, [text](float a) { TextExt::SetOpacity(*text, a); }, end, duration)
        .SetTarget(*text)
        .OnComplete([self, to0] {
          if (self) self->dynamicUIisMoving = to0;
        });
  }
}

void GameUI::ShowMiddleText(const std::string& text, float seconds) {
  engine::Text& message = *middleText;
  message.Object().SetActive(true);
  message.text = text;
  const engine::Handle<engine::Text> shown(message);
  GetScene().System<engine::Tweens>().DelayedCall(seconds, [shown] {
    if (shown) shown->Object().SetActive(false);
  });
}

}  // namespace game
