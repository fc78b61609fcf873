#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/files/OutputFile.h"
#include "game/progress/GameEvents.h"

namespace autoplay {

// The game's events as JSON lines, one per event as it happens: its name, the game time, the night and the
// attempt at it, where the player stands, and what the game told of it. A kill also says how long since its
// killer first saw the player and ends that chase as fatal. The names are the state dump's.
class EventFile : public game::GameEvents::Listener {
 public:
  // False with the reason in Error() when the file cannot be made.
  bool Open(const std::string& path);
  void Heard(const engine::Scene& scene, std::string_view name, game::GameEvents::Fields fields) override;
  // A last line saying where the run stopped, then closes; false when any write failed, the reason in Error().
  bool Close(const engine::Scene* scene);
  const std::string& Error() const { return out_.Error(); }

 private:
  void Write(const engine::Scene* scene, std::string_view name, game::GameEvents::Fields fields);

  engine::OutputFile out_;
  int night_ = -1;
  bool challenge_ = false;
  int attempt_ = 0;
  bool cleared_ = false;
  // When each threat now after the player first saw it.
  std::map<std::string, double> seenAt_;
};

}  // namespace autoplay
