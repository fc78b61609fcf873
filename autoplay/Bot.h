#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "autoplay/BotFingers.h"
#include "autoplay/BotScreens.h"
#include "autoplay/BotSkill.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Handle.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace autoplay {

class BotNight;

// A player made of code: it plays the story through the on-screen controls alone, from the title through
// the briefings and the nights to the ending and back to the title, where it asks the run to stop. It reads
// where things are but acts only with fingers, so a run it plays records and replays like a person's. Every
// decision is one "bot: " line in the log.
class Bot : public engine::InputSource {
 public:
  // The seed is the bot's own (how it dodges when stuck), apart from the game's generator, which it never draws from.
  explicit Bot(engine::Runtime& runtime, std::uint32_t seed = 0, BotSkill skill = {});
  ~Bot() override;
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  void Poll(engine::InputState& next) override;
  // Back at the title after the ending.
  bool Finished() const { return screens_.Finished(); }

 private:
  engine::Runtime& runtime_;
  std::uint32_t seed_;
  BotSkill skill_;
  BotFingers fingers_;
  BotScreens screens_;
  std::unique_ptr<BotNight> night_;
  // The roots of the scene the bot last acted in: they all read empty once that scene is gone.
  std::vector<engine::Handle<engine::SceneObject>> sceneRoots_;
};

}  // namespace autoplay
