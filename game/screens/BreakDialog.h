#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// The briefing before a story night: the day heading, that night's story text and, before the first night,
// three instruction pages; its start button leads into "Game". Looks up "pageMekuri" (the page-turn sound)
// and "Sounds/start" (the start sound) in its scene.
class BreakDialog : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  // Editor references.
  engine::Handle<engine::Text> dialogUGUI;
  engine::Handle<engine::Text> nightIndexUGUI;
  std::string dayHeading;  // nightIndexUGUI's text, "{}" standing for the day's number
  engine::Handle<engine::Text> startButtonTextUGUI;
  engine::Handle<engine::Button> startButton;
  engine::Handle<engine::SceneObject> dialogRightUGUI;
  engine::Handle<engine::SceneObject> dialogLeftUGUI;
  std::vector<engine::Handle<engine::SceneObject>> tutorials;  // instruction pages 1, 2 and 3
  std::string nightIntro;                                      // the nights' story texts, separated by ＠
  engine::Handle<engine::Animator> lightAnim;
  engine::Handle<engine::Image> fade;

  bool isSceneChanging = false;
  std::int32_t pageNum = 0;

  static constexpr std::int32_t kLastPage = 3;
  static constexpr float kOpeningFade = 2.0f;
  static constexpr float kLabelFade = 1.0f;
  static constexpr float kDarkPause = 1.0f;
  static constexpr float kClosingFade = 2.0f;

  void Start() override;

  void ShowPage(std::int32_t offset);
  void OnClickStart();

 private:
  void Play(const char* path);
};

}  // namespace game
