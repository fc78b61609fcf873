#pragma once

#include <string>

#include "engine/scene/Handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace autoplay {

class BotFingers;

// The screens around the nights, played as a person plays them: on the title the bot continues the saved
// game if it can and starts a new one if not, and once the story is finished it takes the challenge; on the
// briefing it turns the pages and starts the night; in the game it taps the clear screen's button and, after
// a death, tries again (after a death in the challenge, which ends it, it goes back to the title). Back at the
// title after the ending or the challenge, its play-through is over.
class BotScreens {
 public:
  // Taps what the screen waits for. True while this screen is the bot's whole business (the title, the
  // briefing, the ending, the clear screen, the game-over panel); false lets the night be played.
  bool Act(const engine::Scene& scene, BotFingers& fingers, double now);
  bool Finished() const { return finished_; }
  // A new scene: what the bot noted of the last one's screen is forgotten.
  void SceneChanged() { briefingRead_ = false; }

  // A button that leads on is tapped again only after this long (the title's fade alone takes 4 s).
  static constexpr double kLeadOnRepeat = 6;
  // A page arrow may be tapped again this soon.
  static constexpr double kPageRepeat = 0.4;

  // What a button reads on screen, for the log: its label, or its name when it has none.
  static std::string Label(const engine::SceneObject& button);

 private:
  bool ActOnTitle(const engine::Scene& scene, BotFingers& fingers, double now);
  bool ActOnBriefing(const engine::Scene& scene, BotFingers& fingers, double now);
  bool ActInGame(const engine::Scene& scene, BotFingers& fingers, double now);
  // Taps the button unless it was the last one tapped less than `repeatAfter` ago.
  void TapOnce(const engine::Scene& scene, BotFingers& fingers, const engine::SceneObject* button, double now,
               double repeatAfter);

  bool endingSeen_ = false;
  bool challengePlayed_ = false;
  bool briefingRead_ = false;
  bool finished_ = false;
  engine::Handle<const engine::SceneObject> lastTap_;
  double lastTapTime_ = 0;
};

}  // namespace autoplay
