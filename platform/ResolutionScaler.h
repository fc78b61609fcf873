#pragma once

namespace platform {

// Picks the scene's render scale frame by frame so that drawing fits the frame time: lower as soon as
// frames run over (a single hitch aside), higher by steps only after a calm stretch, never above the
// quality level's scale. The game keeps its frame rate rather than its full resolution.
class ResolutionScaler {
 public:
  static constexpr float kMinScale = 0.4f;

  // Back to the level's own scale, as after a change of level or window size.
  void Reset(float maxScale);
  // One measured frame: the milliseconds its drawing took, and the frame time the target rate allows.
  void Measure(float drawMilliseconds, float frameMilliseconds);
  float Scale() const { return scale_; }

 private:
  void Change(float scale);

  float max_ = 1;
  float scale_ = 1;
  int calmFrames_ = 0;
  int overFrames_ = 0;
  int settleFrames_ = 0;
};

}  // namespace platform
