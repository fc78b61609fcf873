#include "app/WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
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
#include "platform/FramePacer.h"
#include "platform/GlRenderer.h"
#include "platform/OpenALDevice.h"
#include "platform/ScreenRest.h"
#include "platform/Screenshot.h"
#include "platform/SdlInputSource.h"
#include "platform/SdlWindow.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitNoDisplay = 3;
// The highest quality level that holds 60 frames a second at 1280x720 on software GL.
constexpr int kSoftwareQualityLevel = 2;
// The window icon's side: what window managers show in a task bar and a switcher.
constexpr int kIconSize = 64;

bool HasTouchScreen() {
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  }
  return false;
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
  return kExitNoDisplay;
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

int RunWindowed(const CommandLine& options, engine::Runtime& runtime, RunTools& tools) {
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
  std::unique_ptr<platform::SdlWindow> window = platform::SdlWindow::Open(windowOptions, error);
  if (!window) return NoDisplay(error);
  // Without a gamepad subsystem the game still plays; pads are simply not heard.
  const bool gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  engine::Input& input = runtime.Service<engine::Input>();
  input.SetControlScheme(ChooseControls(options));
  platform::SdlInputSource devices(input.ControlScheme());
  // The devices first: a script, a replay or the bot add to or replace what they report.
  input.AddDeviceSource(&devices);
  platform::GlRenderer* renderer = nullptr;
  try {
    auto made = std::make_unique<platform::GlRenderer>();
    renderer = made.get();
    runtime.SetService<platform::GlRenderer>(std::move(made));
  } catch (const std::runtime_error& failure) {
    input.RemoveSource(&devices);
    return NoDisplay(std::string("the display cannot draw the game: ") + failure.what());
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

  auto updateSizes = [&] {
    int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
    window->DrawableSize(pixelWidth, pixelHeight);
    window->WindowSize(pointWidth, pointHeight);
    devices.SetScreenSize(pixelWidth, pixelHeight, pointWidth, pointHeight);
    renderer->SetOutputSize(pixelWidth, pixelHeight);
  };
  updateSizes();
  runtime.LoadSceneNow(tools.StartScene());

  platform::FramePacer pacer;
  platform::ScreenRest rest;
  const auto steadySeconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  const engine::QualitySettings& quality = runtime.Service<engine::QualitySettings>();
  double frameSeconds = 1.0 / 60.0;
  long frames = 0;
  const double startTime = engine::Time::unscaledTime();
  bool quit = false;
  bool screenshotSaved = false;
  bool graphicsFailed = false;
  while (true) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      rest.NoteInput(steadySeconds());
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
        window->SetFullscreen(!window->Fullscreen());
      }
      devices.HandleEvent(event);
    }
    updateSizes();
    runtime.Step(static_cast<float>(frameSeconds));
    if (!renderer->Failure().empty()) {
      // The run ends the ordinary way, so the recording, the state dump and the saves are written.
      std::fprintf(stderr,
                   "yoake: the display can no longer draw the game, even at the lowest quality (%s); the "
                   "progress is kept\n",
                   renderer->Failure().c_str());
      graphicsFailed = true;
      break;
    }
    if (const engine::Input::RumbleRequest rumble = input.TakeRumble(); rumble.seconds > 0) {
      devices.Rumble(rumble.strength, rumble.seconds);
    }
    ++frames;
    window->ApplyCursor(input.LockState(), input.CursorVisible());
    const bool last = quit || tools.StopRequested() || (options.frames && frames >= *options.frames) ||
                      (options.seconds && engine::Time::unscaledTime() - startTime >= *options.seconds);
    // The frame is read from the window's back buffer, so before it is shown.
    if (last && !options.screenshot.empty()) screenshotSaved = SaveScreenshot(*renderer, options.screenshot);
    window->SyncToDisplay(quality.TargetFrameRate());
    window->Swap();
    if (last) break;
    frameSeconds = pacer.Wait(rest.FrameRate(runtime, steadySeconds(), quality.TargetFrameRate()));
  }

  const bool finished = tools.Finish();
  int code = (options.screenshot.empty() || screenshotSaved) && finished ? kExitOk : kExitFailure;
  if (graphicsFailed) code = kExitNoDisplay;
  input.RemoveSource(&devices);
  // The renderer's GL objects and the sound's AL ones go while the window's context still exists.
  runtime.SetService<platform::GlRenderer>(nullptr);
  runtime.SetService<engine::AudioDevice>(nullptr);
  if (gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return code;
}
