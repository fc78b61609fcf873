#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "app/WindowedRun.h"
#include "app/WindowedSession.h"
#include "app/web/BrowserPlayerFiles.h"
#include "autoplay/BotFingers.h"
#include "autoplay/StateDump.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/SaveTransfer.h"
#include "platform/GlRenderer.h"

// The page's frames drive the game: main returns once the first scene is loaded, and the browser calls
// Frame at each animation frame. The page (web/yoake-page.js) calls the functions below through
// window.yoake.

namespace {

struct BrowserGame {
  std::unique_ptr<GameRun> run;
  std::unique_ptr<WindowedSession> session;
  BrowserPlayerFiles* files = nullptr;
  double lastFrameTime = 0;
  std::string lastScene;
  int frameRateDivider = 1;
  bool firstFrameShown = false;
  // After an import the page restarts on the new save; nothing more is played or saved before it.
  bool stopped = false;
  std::string lastState;
  std::string reply;
};

BrowserGame* current = nullptr;

void End() {
  emscripten_cancel_main_loop();
  current->lastState = autoplay::DescribeState(current->run->Runtime());
  int code = current->session->Finish();
  current->session.reset();
  code = current->run->Exit(code);
  current->stopped = true;
  EM_ASM({ Module.yoakeEnded($0); }, code);
}

void Frame() {
  const double now = emscripten_get_now();
  const double seconds = current->lastFrameTime > 0 ? (now - current->lastFrameTime) / 1000.0 : 1.0 / 60.0;
  current->lastFrameTime = now;
  current->files->Deliver();
  if (!current->session->Frame(seconds)) {
    End();
    return;
  }
  // A scene's load may have written the cache (a first game scene paints its pictures and builds its
  // navigation mesh); the page keeps what is new.
  const engine::Scene* scene = current->run->Runtime().ActiveScene();
  if (scene && scene->Name() != current->lastScene) {
    current->lastScene = scene->Name();
    EM_ASM({ Module.yoakeFlushCache(); });
  }
  if (!current->firstFrameShown) {
    current->firstFrameShown = true;
    EM_ASM({ Module.yoakeFirstFrame(); });
  }
  // The player's frame cap as a share of the display's frames (a 30 fps cap on a 60 Hz screen: every other).
  const int target = current->session->TargetFrameRate();
  const int divider = target > 0 && target <= 30 ? 2 : 1;
  if (divider != current->frameRateDivider) {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, divider);
    current->frameRateDivider = divider;
  }
}

}  // namespace

int RunWindowed(std::unique_ptr<GameRun> run) {
  int code = GameRun::kExitOk;
  std::unique_ptr<WindowedSession> session = WindowedSession::Open(*run, code);
  if (!session) return run->Exit(code);
  current = new BrowserGame{std::move(run), std::move(session)};
  auto files = std::make_unique<BrowserPlayerFiles>();
  current->files = files.get();
  current->run->Runtime().SetService<engine::PlayerFiles>(std::move(files));
  // A save is in the page's memory until IndexedDB has it; the page copies it there after each one.
  current->run->Preferences().SetAfterSave([] { EM_ASM({ Module.yoakeFlushSave(); }); });
  emscripten_set_main_loop(Frame, 0, false);
  return GameRun::kExitOk;
}

extern "C" {

// The same JSON as --dump-state writes.
EMSCRIPTEN_KEEPALIVE const char* yoake_dump_state() {
  if (!current) return "";
  current->reply = current->session ? autoplay::DescribeState(current->run->Runtime()) : current->lastState;
  return current->reply.c_str();
}

// Where the on-screen object at a scene path ("Canvas/buttons/newGame") is: its left, top, right and bottom
// edges as fractions of the screen's width and height from its top left, and whether a tap there reaches it
// now (1) or lands on something over it, as a fading cover (0): "[0.2,0.75,0.3,0.85,1]"; "null" when there
// is none. For tests that touch the page where a player would and check what stays on screen.
EMSCRIPTEN_KEEPALIVE const char* yoake_locate(const char* path) {
  current->reply = "null";
  engine::Runtime& runtime = current->run->Runtime();
  const engine::Scene* scene = current->session ? runtime.ActiveScene() : nullptr;
  const engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
  const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Input& input = runtime.Service<engine::Input>();
  if (!rect || !object->ActiveInHierarchy() || input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) {
    return current->reply.c_str();
  }
  // Screen positions run up from the bottom; the page's from the top.
  const engine::UIRect box = rect->ScreenRect();
  const auto across = [&](float x) { return std::to_string(x / static_cast<float>(input.ScreenWidth())); };
  const auto down = [&](float y) { return std::to_string(1.0f - y / static_cast<float>(input.ScreenHeight())); };
  current->reply = "[" + across(box.min.x) + "," + down(box.max.y) + "," + across(box.max.x) + "," + down(box.min.y) +
                   "," + (autoplay::BotFingers::CanTap(*scene, *object) ? "1" : "0") + "]";
  return current->reply.c_str();
}

// What the renderer drew the last frame at: the scene's size in pixels and the drawing's milliseconds as
// measured a few frames ago ({"sceneWidth":1463,"sceneHeight":675,"drawMilliseconds":21.5}).
EMSCRIPTEN_KEEPALIVE const char* yoake_render_stats() {
  const auto* renderer =
      current && current->session ? current->run->Runtime().FindService<platform::GlRenderer>() : nullptr;
  if (!renderer) return "null";
  const platform::FrameStats& stats = renderer->Stats();
  current->reply = "{\"sceneWidth\":" + std::to_string(stats.sceneWidth) +
                   ",\"sceneHeight\":" + std::to_string(stats.sceneHeight) +
                   ",\"drawMilliseconds\":" + std::to_string(stats.drawMilliseconds) + "}";
  return current->reply.c_str();
}

// IndexedDB did not take the last save (reason names why).
EMSCRIPTEN_KEEPALIVE void yoake_save_not_kept(const char* reason) {
  if (current) current->run->Preferences().ReportUnsaved(std::string("IndexedDB did not keep the save: ") + reason);
}

// Checks a save text as the command line's --import-save does and makes it the save; the page then starts
// again on it. Empty when stored, else why not (the save is then unchanged).
EMSCRIPTEN_KEEPALIVE const char* yoake_import_save(const char* text) {
  if (!current) return "the game has not started";
  if (const game::SaveTransfer::Checked checked = game::SaveTransfer::Check(text); !checked.values) {
    current->reply = checked.damage;
    return current->reply.c_str();
  }
  // The running game must not save over the import before the page restarts.
  if (!current->stopped) {
    emscripten_cancel_main_loop();
    current->stopped = true;
  }
  std::string refusal;
  current->reply = game::SaveTransfer::Import(text, refusal) ? "" : refusal;
  return current->reply.c_str();
}

// The text of the file the player picked for the game.
EMSCRIPTEN_KEEPALIVE void yoake_file_picked(const char* text) {
  if (current && !current->stopped) current->files->Picked(text);
}

// The page went to the background (hidden, or leaving) or came back. Hidden, it gets no more frames, so
// one is run at once: the night pauses and what is unsaved is saved before the browser freezes the page.
EMSCRIPTEN_KEEPALIVE void yoake_set_focused(int focused) {
  if (!current || current->stopped) return;
  current->session->SetFocused(focused != 0);
  if (!focused) Frame();
}

// The safe area's insets in CSS pixels, as env(safe-area-inset-*) gives them.
EMSCRIPTEN_KEEPALIVE void yoake_set_safe_insets(int left, int right, int top, int bottom) {
  if (current && !current->stopped) current->session->SetSafeInsets({left, right, top, bottom});
}

}  // extern "C"
