#pragma once

#include <map>
#include <string>

#include "autoplay/BotSkill.h"
#include "autoplay/BotThreats.h"

namespace autoplay {

struct BotView;

// What the bot may know of the threats, as a player would: a threat it sees (in view, in the torch's beam or
// near, nothing in between) where it stands; one it hears (its footsteps, near enough) only as a direction
// and a rough distance. It acts on a threat once it has noticed it for the skill's reaction time, and keeps
// fleeing one it lost sight of, from where it was last noticed, for the skill's memory, or for as long as the
// HUD's eye shows that the chase goes on.
class BotSenses {
 public:
  // Beyond this, nothing is seen in the dark school; within this angle of the view's middle, the torch lights.
  static constexpr float kFarthestSight = 40;
  static constexpr float kTorchAngle = 22;
  static constexpr float kTorchReach = 25;
  // Half the view's width, in degrees.
  static constexpr float kViewAngle = 50;
  // Loudness tells the distance to within this many metres.
  static constexpr float kHeardDistanceStep = 5;
  // How many times farther a running threat is heard than a walking one.
  static constexpr float kRunningLoudness = 2.5f;

  explicit BotSenses(BotSkill skill) : skill_(skill) {}
  // The known part of the truth: the same lists, with the figures noticed long enough and not yet forgotten.
  BotThreats Sense(const BotView& view, const BotThreats& truth, double now);
  // Nothing stands between the player's eyes and the figure, and the view and the light reach it.
  bool Sees(const BotView& view, const BotThreats::Figure& figure) const;
  // The same for a point of a thing: nothing but the thing itself in between.
  bool SeesPoint(const BotView& view, const engine::Vec3& point, const engine::SceneObject* thing) const;

 private:
  struct Memory {
    double firstNoticed = -1;
    double lastNoticed = -1;
    BotThreats::Figure figure;
    bool chasing = false;
  };
  void Notice(const BotView& view, const BotThreats::Figure& figure, bool chasing, double now);

  BotSkill skill_;
  std::map<std::string, Memory> memory_;
};

}  // namespace autoplay
