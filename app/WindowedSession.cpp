#include "app/WindowedSession.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "content/school/SchoolPreparation.h"
#include "content/sound/SoundBank.h"
#include "content/textures/GameIcon.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "platform/GlRenderer.h"
#include "platform/OpenALDevice.h"
#include "platform/ScreenRest.h"
#include "platform/Screenshot.h"
#include "platform/SdlInputSource.h"
#include "platform/SdlWindow.h"

namespace {

// The highest quality level that holds 60 frames a second at 1280x720 on software GL.
constexpr int kSoftwareQualityLevel = 2;
// The window icon's side: what window managers show in a task bar and a switcher.
constexpr int kIconSize = 64;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool HasTouchScreen() {
#ifdef __EMSCRIPTEN__
  // A browser's SDL learns of the touch screen only at its first touch; the page knows before.
  return EM_ASM_INT({ return navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches; }) != 0;
#else
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  }
  return false;
#endif
}

engine::ControlScheme ChooseControls(const CommandLine& options) {
  if (options.controls == "pc") return engine::ControlScheme::Pc;
  // The bot plays with the on-screen controls, whatever the desktop has.
  if (options.controls == "touch" || options.autoplay) return engine::ControlScheme::Touch;
  // A desktop without a touch screen plays with mouse and keyboard.
  return HasTouchScreen() ? engine::ControlScheme::Touch : engine::ControlScheme::Pc;
}

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "yoake: %s; use --headless to run without a window\n", reason.c_str());
  return WindowedSession::kExitNoDisplay;
}

bool SaveScreenshot(const platform::GlRenderer& renderer, const std::string& path) {
  int width = 0, height = 0;
  const auto pixels = renderer.ReadFrame(width, height);
  std::string error;
  if (platform::WritePng(path, width, height, pixels, error)) return true;
  std::fprintf(stderr, "yoake: no screenshot: %s\n", error.c_str());
  return false;
}

}  // namespace

WindowedSession::WindowedSession(GameRun& run) : run_(run), rest_(std::make_unique<platform::ScreenRest>()) {}

std::unique_ptr<WindowedSession> WindowedSession::Open(GameRun& run, int& exitCode) {
  const CommandLine& options = run.Options();
  engine::Runtime& runtime = run.Runtime();
  std::unique_ptr<WindowedSession> session(new WindowedSession(run));
  // The school and the night's sounds are made on threads of their own while the window and its GL
  // context open.
  runtime.Service<content::SchoolPreparation>();
  content::SoundBank& sounds = runtime.Service<content::SoundBank>();
  sounds.Prepare(sounds.NightNames());
  // Touches are read as fingers; SDL's pretend mouse from them is left out.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  platform::WindowOptions windowOptions;
  windowOptions.fullscreen = options.fullscreen.value_or(false);
  windowOptions.iconSize = kIconSize;
  windowOptions.icon = content::PaintGameIcon(kIconSize).Rgba();
  std::string error;
  session->window_ = platform::SdlWindow::Open(windowOptions, error);
  if (!session->window_) {
    exitCode = NoDisplay(error);
    return nullptr;
  }
  // Without a gamepad subsystem the game still plays; pads are simply not heard.
  session->gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  engine::Input& input = runtime.Service<engine::Input>();
  input.SetControlScheme(ChooseControls(options));
  session->devices_ = std::make_unique<platform::SdlInputSource>(input.ControlScheme());
  // The devices first: a script, a replay or the bot add to or replace what they report.
  input.AddDeviceSource(session->devices_.get());
  try {
    auto made = std::make_unique<platform::GlRenderer>();
    session->renderer_ = made.get();
    runtime.SetService<platform::GlRenderer>(std::move(made));
  } catch (const std::runtime_error& failure) {
    exitCode = NoDisplay(std::string("the display cannot draw the game: ") + failure.what());
    return nullptr;
  }
  runtime.SetService<engine::AudioDevice>(platform::OpenALDevice::OpenOrSilent());
  if (options.qualityLevel) {
    runtime.Service<engine::QualitySettings>().SetLevel(*options.qualityLevel);
  } else if (platform::GlRenderer::IsSoftware() && game::CrossScenesInformation::settings.quality < 0) {
    // Drawn on the processor, the highest levels' shadows and edge smoothing cost the frame rate; the
    // options still offer them, and a level the player picked there holds.
    runtime.Service<engine::QualitySettings>().SetLevel(kSoftwareQualityLevel);
    engine::Log::Write("Software OpenGL (" + platform::GlRenderer::RendererName() + "): graphics quality starts at " +
                       engine::QualitySettings::kLevels[kSoftwareQualityLevel].name + ".");
  }
  session->UpdateSizes();
  session->startTime_ = engine::Time::unscaledTime();
  runtime.LoadSceneNow(run.Tools().StartScene());
  return session;
}

WindowedSession::~WindowedSession() {
  engine::Runtime& runtime = run_.Runtime();
  if (devices_) runtime.Service<engine::Input>().RemoveSource(devices_.get());
  // The renderer's GL objects and the sound's AL ones go while the window's context still exists.
  runtime.SetService<platform::GlRenderer>(nullptr);
  runtime.SetService<engine::AudioDevice>(nullptr);
  if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowedSession::UpdateSizes() {
  int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
  window_->DrawableSize(pixelWidth, pixelHeight);
  window_->WindowSize(pointWidth, pointHeight);
  devices_->SetScreenSize(pixelWidth, pixelHeight, pointWidth, pointHeight);
  renderer_->SetOutputSize(pixelWidth, pixelHeight);
}

int WindowedSession::TargetFrameRate() {
  engine::Runtime& runtime = run_.Runtime();
  return rest_->FrameRate(runtime, SteadySeconds(), runtime.Service<engine::QualitySettings>().TargetFrameRate());
}

bool WindowedSession::Frame(double frameSeconds) {
  const CommandLine& options = run_.Options();
  engine::Runtime& runtime = run_.Runtime();
  engine::Input& input = runtime.Service<engine::Input>();
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    rest_->NoteInput(SteadySeconds());
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
      window_->SetFullscreen(!window_->Fullscreen());
    }
    devices_->HandleEvent(event);
  }
  UpdateSizes();
  runtime.Step(static_cast<float>(frameSeconds));
  if (!renderer_->Failure().empty()) {
    // The run ends the ordinary way, so the recording, the state dump and the saves are written.
    std::fprintf(stderr,
                 "yoake: the display can no longer draw the game, even at the lowest quality (%s); the "
                 "progress is kept\n",
                 renderer_->Failure().c_str());
    graphicsFailed_ = true;
    return false;
  }
  if (const engine::Input::RumbleRequest rumble = input.TakeRumble(); rumble.seconds > 0) {
    devices_->Rumble(rumble.strength, rumble.seconds);
  }
  ++frames_;
  window_->ApplyCursor(input.LockState(), input.CursorVisible());
  const bool last = quit || run_.Tools().StopRequested() || (options.frames && frames_ >= *options.frames) ||
                    (options.seconds && engine::Time::unscaledTime() - startTime_ >= *options.seconds);
  // The frame is read from the window's back buffer, so before it is shown.
  if (last && !options.screenshot.empty()) screenshotSaved_ = SaveScreenshot(*renderer_, options.screenshot);
  window_->SyncToDisplay(runtime.Service<engine::QualitySettings>().TargetFrameRate());
  window_->Swap();
  return !last;
}

void WindowedSession::SetFocused(bool focused) { devices_->SetFocused(focused); }

void WindowedSession::SetSafeInsets(const engine::ScreenInsets& points) { devices_->SetSafeInsets(points); }

int WindowedSession::Finish() {
  const bool finished = run_.Tools().Finish();
  const bool screenshot = run_.Options().screenshot.empty() || screenshotSaved_;
  if (graphicsFailed_) return kExitNoDisplay;
  return screenshot && finished ? GameRun::kExitOk : GameRun::kExitFailure;
}
