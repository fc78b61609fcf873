#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "autoplay/InputScript.h"
#include "engine/input/InputSource.h"

namespace engine {
class Runtime;
}

namespace autoplay {

// Plays a parsed script through the touch path, as a tester's fingers would.
class ScriptPlayer : public engine::InputSource {
 public:
  ScriptPlayer(engine::Runtime& runtime, std::vector<ScriptAction> actions);
  void Poll(engine::InputState& next) override;
  bool Finished() const { return nextAction_ >= actions_.size() && gestures_.empty(); }

 private:
  struct Gesture {
    int finger;
    engine::Vec2 from;
    engine::Vec2 to;
    double start;
    double duration;
    bool releaseAtEnd;
    bool tap;
  };
  void Begin(const ScriptAction& action, double now);
  void Lift(int finger);
  // Writes this script's fingers and keys into the frame: every frame, since a device source before
  // it may have reported only its own.
  void Apply(engine::InputState& next);
  std::optional<engine::Vec2> ScreenCentre(const std::string& path) const;

  engine::Runtime& runtime_;
  std::vector<ScriptAction> actions_;
  std::size_t nextAction_ = 0;
  std::vector<Gesture> gestures_;
  std::map<std::string, int> heldByPath_;
  std::map<int, engine::Vec2> fingers_;
  std::optional<double> startTime_;  // script times count from the first frame it sees
  int nextFinger_ = 200;
  std::set<engine::KeyCode> keys_;
  std::set<engine::KeyCode> releasedKeys_;
  std::set<int> lifted_;
  bool quit_ = false;
};

}  // namespace autoplay
