#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ReferenceList;
class Button;
class Image;
class Joystick;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The game scene's overlay: the references to its widgets and three operations on the player's controls
// (hide or show them, set their transparency, fade them while the player walks). Sits on the night
// director's object; the threats that live elsewhere get it as a reference.
class GameUI : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  // Set by the scene's content.
  engine::Handle<engine::SceneObject> joystick;  // children "Background" and "Background/Handle" carry images
  engine::Handle<engine::SceneObject> touchfield;
  engine::Handle<engine::Button> optionButton;  // carries an image, and so does its child "Image"
  engine::Handle<engine::Text> taskNumber;
  engine::Handle<engine::Text> fps;
  engine::Handle<engine::Image> blood;
  engine::Handle<engine::SceneObject> gameOver;
  engine::Handle<engine::SceneObject> mapButton;  // carries an image
  engine::Handle<engine::SceneObject> map;
  engine::Handle<engine::SceneObject> eye;
  engine::Handle<engine::Text> middleText;

  // The joystick component of `joystick`, fetched on wake.
  engine::Handle<engine::Joystick> variableJoystick;
  // The controls have been faded out for walking; set when a fade's counter tween completes.
  bool dynamicUIisMoving = false;
  // A threat has caught the player: from then on no threat acts until the scene is loaded again.
  bool playerKilled = false;
  // The night is cleared: the clear sequence plays out, and no threat acts any more either.
  bool nightCleared = false;

  // No threat kills, traps, hangs or walks: the player was caught, or the night is over.
  bool ThreatsRest() const { return playerKilled || nightCleared; }

  void Awake() override;
  void Update() override;

  // Hiding also closes the map; showing leaves the map as it is and shows the frame rate only when asked for.
  void HideUIs(bool hide);
  // The six faded widgets' alpha, at once.
  void ChangeTransparency(float a);
  // The six faded widgets towards 0 over 0.1 s, or back to the stored transparency over 0.5 s.
  void Fade(bool to0);
  // The message in the middle of the screen, shown for that long.
  void ShowMiddleText(const std::string& text, float seconds);
};

}  // namespace game
