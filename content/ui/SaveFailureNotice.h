#pragma once

#include "engine/runtime/RuntimeService.h"

namespace engine {
class PreferenceStore;
class Scene;
}  // namespace engine

namespace content::ui {

// Tells the player, without stopping play, that the progress could not be saved: a short line at the
// top of the screen, over whatever scene is showing, for a few seconds after each failed save (the
// reason is in the log). It takes no touches, so play goes on under it.
class SaveFailureNotice : public engine::RuntimeService {
 public:
  static constexpr const char* kObjectName = "SaveFailureNotice";
  static constexpr float kShownSeconds = 4;
  static constexpr float kFadeSeconds = 0.5f;
  // Above every page and fade of the game's scenes.
  static constexpr int kSortingOrder = 1000;

  explicit SaveFailureNotice(const engine::PreferenceStore& store);

  // After a scene load too, so a notice still due carries over into the new scene.
  void EndFrame(engine::Runtime& runtime) override;

 private:
  static void Build(engine::Scene& scene);

  const engine::PreferenceStore& store_;
  int seenFailures_ = 0;
  float shownUntil_ = -1;
};

}  // namespace content::ui
