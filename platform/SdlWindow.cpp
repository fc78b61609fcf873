#include "platform/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Gl.h"
#include "platform/QuietStderr.h"

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "WebGL 2";
#else
constexpr const char* kContextName = "OpenGL 3.3";
#endif
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  int started = 0;
  {
    // Probing for Wayland prints to standard error when there is none; the reason is in SDL's error.
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    error = std::string("cannot open a display (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  // With no display SDL falls back to drawing nowhere; that is only wanted when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    error = "cannot open a display (no X11 or Wayland display is available)";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    FitSixteenByNine(usable.w, usable.h, width, height);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Every view is drawn into the renderer's own targets, which have their depth buffers; one for the
  // window would be a picture's worth of memory never used.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL turns text input on with the video; an input method would then take the keys the game plays with.
  SDL_StopTextInput();
  if (!options.icon.empty() &&
      options.icon.size() == static_cast<std::size_t>(options.iconSize) * options.iconSize * 4) {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon.data()), options.iconSize,
                                           options.iconSize, 32, options.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window->window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (options.fullscreen) window->SetFullscreen(true);
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot create an ") + kContextName + " context (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    error = "the display's OpenGL is older than 3.3";
    return nullptr;
  }
#endif
  return window;
}

SdlWindow::~SdlWindow() {
  if (window_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::FitSixteenByNine(int areaWidth, int areaHeight, int& width, int& height) {
  // The side that runs out first sets the other, rounded to about the nearest pixel (854 x 480 gives
  // 853 x 480).
  if (areaWidth * 9 <= areaHeight * 16) {
    width = areaWidth;
    height = (areaWidth * 9 + 8) / 16;
  } else {
    height = areaHeight;
    width = (areaHeight * 16 + 4) / 9;
  }
  width = std::max(1, std::min(width, areaWidth));
  height = std::max(1, std::min(height, areaHeight));
}

SDL_Rect SdlWindow::DisplayBounds() const {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayBounds(display, &bounds) != 0) SDL_GetWindowSize(window_, &bounds.w, &bounds.h);
  return bounds;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (fullscreen == Fullscreen()) return;
  if (fullscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // Without a window manager nobody resizes the window for its fullscreen state, and the frame would
    // be drawn at the old size in a corner; placed over the display first, it covers it either way.
    const SDL_Rect display = DisplayBounds();
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed_.w > 0 && windowed_.h > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
}

void SdlWindow::SyncToDisplay(int targetFrameRate) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool matches = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 &&
                       std::abs(mode.refresh_rate - targetFrameRate) <= 1;
  const int interval = matches ? 1 : 0;
  if (interval == swapInterval_) return;
  SDL_GL_SetSwapInterval(interval);
  swapInterval_ = interval;
}

void SdlWindow::ApplyCursor(engine::CursorLockMode mode, bool visible) {
  if (mode != appliedLock_) {
    SDL_SetRelativeMouseMode(mode == engine::CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window_, mode == engine::CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    appliedLock_ = mode;
  }
  if (visible != appliedVisible_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    appliedVisible_ = visible;
  }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
