#pragma once

#include "engine/runtime/RuntimeService.h"

namespace engine {
class Scene;
}  // namespace engine

namespace content::ui {

// While the screen is taller than wide (a phone held upright), covers whatever scene is showing with
// 「横向きにしてください」 and a phone that turns: the game is laid out for a sideways screen only. It takes
// every touch meanwhile; the night's pause stops the night under it. Turning the phone takes it away.
class PortraitNotice : public engine::RuntimeService {
 public:
  static constexpr const char* kObjectName = "PortraitNotice";
  // Over every page and fade of the game's scenes, under the save failure notice.
  static constexpr int kSortingOrder = 900;
  // One turn of the picture: still, turning, still sideways.
  static constexpr float kTurnSeconds = 2.4f;

  // After a scene load too, so that a new scene starts covered.
  void EndFrame(engine::Runtime& runtime) override;

 private:
  static void Build(engine::Scene& scene);
};

}  // namespace content::ui
