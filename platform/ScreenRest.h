#pragma once

namespace engine {
class Runtime;
}

namespace platform {

// A screen that waits for a tap (a view without post effects: the title, a briefing, the ending),
// with nothing fading in or out and no input for a moment, is drawn at a lower frame rate: on software
// GL most of an idle title's processor time is drawing and presenting the same still page again. Any
// input brings the full rate back for the next frame.
class ScreenRest {
 public:
  static constexpr int kRestingFrameRate = 30;
  static constexpr double kQuietSeconds = 1.0;

  // now in seconds on any steady clock.
  void NoteInput(double now) { lastInput_ = now; }
  int FrameRate(const engine::Runtime& runtime, double now, int targetFrameRate) const;

 private:
  double lastInput_ = 0;
};

}  // namespace platform
