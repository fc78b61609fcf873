#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace platform {

struct WindowOptions {
  std::string title = "Yoake";
  // 0 x 0: the largest 16:9 window that fits the display's usable area.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool resizable = true;
  // The window's icon: iconSize x iconSize RGBA bytes, rows from the top; none when empty.
  std::vector<std::uint8_t> icon;
  int iconSize = 0;
};

// The game's window with its OpenGL 3.3 core context. SDL's video system lives as long as it does.
class SdlWindow {
 public:
  // Opens the window, or returns nothing with a one-line reason in error (no display, no GL 3.3).
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The size in GL pixels and in window points (they differ on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  // Asks for a new size in window points, as a player's drag of the frame would.
  void Resize(int width, int height);

  bool Fullscreen() const;
  // Fullscreen covers the whole display, with or without a window manager; leaving it returns to the
  // window's last size and place.
  void SetFullscreen(bool fullscreen);
  // The largest 16:9 size inside an area, in whole pixels.
  static void FitSixteenByNine(int areaWidth, int areaHeight, int& width, int& height);
  // Waits for the display's refresh when it matches the target rate, so frames don't tear.
  void SyncToDisplay(int targetFrameRate);
  // The game's cursor state: locked gives relative mouse motion, confined keeps it in the window.
  void ApplyCursor(engine::CursorLockMode mode, bool visible);
  void Swap();

 private:
  SdlWindow() = default;

  SDL_Rect DisplayBounds() const;

  SDL_Window* window_ = nullptr;
  SDL_Rect windowed_{};
  SDL_GLContext context_ = nullptr;
  int swapInterval_ = -1;
  engine::CursorLockMode appliedLock_ = engine::CursorLockMode::None;
  bool appliedVisible_ = true;
};

}  // namespace platform
