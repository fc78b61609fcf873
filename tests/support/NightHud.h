#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/tasks/Map.h"

namespace testsupport {

// The game overlay as the scene's content lays it out, small: a canvas with the joystick, the touch
// field, the option and map buttons, the map panel, the counter, the frame-rate text and the panels
// that kills and story events switch on, wired into a GameUI on the given owner.
struct NightHud {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* joystick = nullptr;
  engine::Joystick* stick = nullptr;
  engine::SceneObject* touchfield = nullptr;
  engine::Button* optionButton = nullptr;
  engine::SceneObject* mapButton = nullptr;
  engine::SceneObject* map = nullptr;
  engine::Text* taskNumber = nullptr;
  engine::Text* fps = nullptr;
  // The five faded images in the overlay's order; the counter text is the sixth faded widget.
  std::vector<engine::Image*> fadedImages;
  game::GameUI* ui = nullptr;

  // A widget on the canvas (or under parent) with a rectangle and, unless told otherwise, an image.
  static engine::SceneObject& Widget(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                                     bool withImage = true);
};

NightHud BuildNightHud(engine::Scene& scene, engine::SceneObject& owner);

// The paper map's own content on the overlay's map panel: three rings (at full opacity, as drawn), the
// truth marker (hidden), the page-turn sound and the button's two pictures, wired into a Map on the owner.
struct NightMap {
  game::Map* map = nullptr;
  engine::SceneObject* rings[3] = {};
  engine::SceneObject* truth = nullptr;
  engine::SceneObject* playerMarker = nullptr;
  engine::AudioSource* pageMekuri = nullptr;
  engine::SpriteRef mapOpen;
  engine::SpriteRef mapClose;

  engine::Image& Ring(int index) const { return *rings[index]->GetComponent<engine::Image>(); }
};

NightMap BuildNightMap(engine::Scene& scene, engine::SceneObject& owner, const NightHud& hud,
                       engine::SceneObject& playerCamera);

// A short silent clip, so that sources can play.
engine::AudioClipRef NightClip(const char* name);
// A named sprite without a texture, to tell pictures apart.
engine::SpriteRef NightSprite(const char* name);

}  // namespace testsupport
