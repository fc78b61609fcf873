#pragma once

#include "content/prefabs/HumanoidFigure.h"

namespace content {

// The threats' movements as poses over time: each takes the seconds into its state and gives the pose of
// that moment. Gaits repeat after their cycle; kills and turns end held in their last pose.
class ThreatMotions {
 public:
  // Two slow heavy steps, 1.6 a second, a little hunched and the head cocked.
  static constexpr float kWalkCycle = 1.25f;
  // Three long steps a second, leaning into the run, the arms pumping.
  static constexpr float kRunCycle = 0.667f;
  static constexpr float kKillLength = 1.0f;
  static constexpr float kTurnLength = 2.0f;
  static constexpr float kGirlRunCycle = 0.56f;
  static constexpr float kGirlKillLength = 0.9f;
  // The swing's and the twist's periods, 4 s and 7 s, meet again after 28 s.
  static constexpr float kHangLength = 28.0f;
  static constexpr float kSkinnyIdleLength = 12.0f;
  static constexpr float kSkinnyKillLength = 1.3f;

  static FigurePose ManWalk(float t);
  static FigurePose ManRun(float t);
  static FigurePose ManKill(float t);
  static FigurePose ManTurn(float t);
  static FigurePose GirlRun(float t);
  static FigurePose GirlKill(float t);
  // The limp body under the rope, and the swing of the whole as Euler angles about the rope's top.
  static FigurePose HangLimp(float t, engine::Vec3& swing);
  static FigurePose SkinnyIdle(float t);
  static FigurePose SkinnyKill(float t);
};

}  // namespace content
