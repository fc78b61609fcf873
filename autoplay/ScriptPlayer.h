#pragma once

#include <map>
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
  void Begin(const ScriptAction& action, double now, engine::InputState& next);
  std::optional<engine::Vec2> ScreenCentre(const std::string& path) const;

  engine::Runtime& runtime_;
  std::vector<ScriptAction> actions_;
  std::size_t nextAction_ = 0;
  std::vector<Gesture> gestures_;
  std::map<std::string, int> heldByPath_;
  int nextFinger_ = 200;
};

}  // namespace autoplay
