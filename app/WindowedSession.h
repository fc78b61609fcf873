#pragma once

#include <memory>

#include "app/GameRun.h"
#include "engine/input/InputState.h"

namespace platform {
class GlRenderer;
class ScreenRest;
class SdlInputSource;
class SdlWindow;
}  // namespace platform

// A run in a window: the window, the renderer, the sound and the devices around the runtime, frame by
// frame. The desktop's loop and the browser's frames drive it the same way.
class WindowedSession {
 public:
  static constexpr int kExitNoDisplay = 3;

  // Opens everything and loads the first scene; empty, with the exit code set, when there is no display.
  static std::unique_ptr<WindowedSession> Open(GameRun& run, int& exitCode);
  ~WindowedSession();
  WindowedSession(const WindowedSession&) = delete;
  WindowedSession& operator=(const WindowedSession&) = delete;

  // One frame of frameSeconds; false once the run should end after it.
  bool Frame(double frameSeconds);
  // The frame rate the game wants now: the player's cap, lower while the screen rests.
  int TargetFrameRate();
  // Writes what the run asked for at its end; the exit code (kExitNoDisplay when the display gave up).
  int Finish();
  // The page's word that it went to the background or came back (a browser's SDL hears neither).
  void SetFocused(bool focused);
  // The safe area's insets in window points.
  void SetSafeInsets(const engine::ScreenInsets& points);

 private:
  explicit WindowedSession(GameRun& run);
  // The window's size in pixels and in points, to the input and the renderer.
  void UpdateSizes();

  GameRun& run_;
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::SdlInputSource> devices_;
  std::unique_ptr<platform::ScreenRest> rest_;
  platform::GlRenderer* renderer_ = nullptr;
  bool gamepads_ = false;
  long frames_ = 0;
  double startTime_ = 0;
  bool screenshotSaved_ = false;
  // The display could no longer draw even at the lowest quality.
  bool graphicsFailed_ = false;
};
