#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// Sets the target frame rate when its scene starts and, while the counter setting is on, shows the rate of
// the last frame in the HUD's frame-rate text, refreshed twice a second.
class FpsSetting : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  engine::Handle<engine::Text> fpsCounter;  // the HUD's frame-rate text
  std::int32_t targetFPS = 60;

  static constexpr float kRefreshSeconds = 0.5f;

  void Start() override;

  // Starts the counter routine unless one is running already: one counter is enough, however often the
  // options page closes with the counter on.
  void ShowFPS();
  bool CounterRunning() const { return counterRunning_; }

  // The whole frames a second of one frame, cut toward zero; 0 for a frame without duration.
  static std::int32_t FramesPerSecond(float frameSeconds);

 private:
  // Shows the rate, waits, and goes on while the setting stays on.
  engine::Routine Count();

  bool counterRunning_ = false;
};

}  // namespace game
