#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/WindowedRun.h"
#include "app/WindowedSession.h"
#include "autoplay/StateDump.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

// The page's frames drive the game: main returns once the first scene is loaded, and the browser calls
// Frame at each animation frame. The page (web/yoake-page.js) calls the functions below through
// window.yoake.

namespace {

struct BrowserGame {
  std::unique_ptr<GameRun> run;
  std::unique_ptr<WindowedSession> session;
  double lastFrameTime = 0;
  int frameRateDivider = 1;
  bool firstFrameShown = false;
  // After an import the page restarts on the new save; nothing more is played or saved before it.
  bool stopped = false;
  std::string lastState;
  std::string reply;
};

BrowserGame* game = nullptr;

void End() {
  emscripten_cancel_main_loop();
  game->lastState = autoplay::DescribeState(game->run->Runtime());
  int code = game->session->Finish();
  game->session.reset();
  code = game->run->Exit(code);
  game->stopped = true;
  EM_ASM({ Module.yoakeEnded($0); }, code);
}

void Frame() {
  const double now = emscripten_get_now();
  const double seconds = game->lastFrameTime > 0 ? (now - game->lastFrameTime) / 1000.0 : 1.0 / 60.0;
  game->lastFrameTime = now;
  if (!game->session->Frame(seconds)) {
    End();
    return;
  }
  if (!game->firstFrameShown) {
    game->firstFrameShown = true;
    EM_ASM({ Module.yoakeFirstFrame(); });
  }
  // The player's frame cap as a share of the display's frames (a 30 fps cap on a 60 Hz screen: every other).
  const int target = game->session->TargetFrameRate();
  const int divider = target > 0 && target <= 30 ? 2 : 1;
  if (divider != game->frameRateDivider) {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, divider);
    game->frameRateDivider = divider;
  }
}

}  // namespace

int RunWindowed(std::unique_ptr<GameRun> run) {
  int code = GameRun::kExitOk;
  std::unique_ptr<WindowedSession> session = WindowedSession::Open(*run, code);
  if (!session) return run->Exit(code);
  game = new BrowserGame{std::move(run), std::move(session)};
  // A save is in the page's memory until IndexedDB has it; the page copies it there after each one.
  game->run->Preferences().SetAfterSave([] { EM_ASM({ Module.yoakeFlushSave(); }); });
  emscripten_set_main_loop(Frame, 0, false);
  return GameRun::kExitOk;
}

extern "C" {

// The same JSON as --dump-state writes.
EMSCRIPTEN_KEEPALIVE const char* yoake_dump_state() {
  if (!game) return "";
  game->reply = game->session ? autoplay::DescribeState(game->run->Runtime()) : game->lastState;
  return game->reply.c_str();
}

// Where the on-screen object at a scene path ("Canvas/buttons/newGame") has its centre, as fractions of
// the screen's width and height from its top left ("[0.25,0.8]"); "null" when there is none. For tests
// that touch the page where a player would.
EMSCRIPTEN_KEEPALIVE const char* yoake_locate(const char* path) {
  game->reply = "null";
  engine::Runtime& runtime = game->run->Runtime();
  const engine::Scene* scene = game->session ? runtime.ActiveScene() : nullptr;
  const engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
  const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Input& input = runtime.Service<engine::Input>();
  if (!rect || !object->ActiveInHierarchy() || input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) {
    return game->reply.c_str();
  }
  // Screen positions run up from the bottom; the page's from the top.
  const engine::Vec2 centre = rect->ScreenRect().Center();
  game->reply = "[" + std::to_string(centre.x / static_cast<float>(input.ScreenWidth())) + "," +
                std::to_string(1.0f - centre.y / static_cast<float>(input.ScreenHeight())) + "]";
  return game->reply.c_str();
}

// IndexedDB did not take the last save (reason names why).
EMSCRIPTEN_KEEPALIVE void yoake_save_not_kept(const char* reason) {
  if (game) game->run->Preferences().ReportUnsaved(std::string("IndexedDB did not keep the save: ") + reason);
}

// Checks a prefs.json text and stores it as the save, as a loaded file would be taken; its records are
// read (and damaged ones salvaged) when the page starts again on it. Empty when stored, else why not.
EMSCRIPTEN_KEEPALIVE const char* yoake_import_save(const char* text) {
  if (!game) return "the game has not started";
  if (std::strlen(text) > engine::PreferenceStore::kMaxFileBytes) return "this is larger than any save of the game";
  std::string damage;
  auto values = engine::PreferenceStore::Parse(text, damage);
  if (!values) {
    game->reply = "this is not a save of the game (" + damage + ")";
    return game->reply.c_str();
  }
  engine::PreferenceStore& store = game->run->Preferences();
  if (!store.Persistent()) {
    game->reply = "the browser keeps no saves for this page: " + store.LastError();
    return game->reply.c_str();
  }
  // The running game must not save over the import before the page restarts.
  if (!game->stopped) {
    emscripten_cancel_main_loop();
    game->stopped = true;
  }
  store.ReplaceAll(std::move(*values));
  if (!store.Save()) {
    game->reply = "the save could not be written: " + store.LastError();
    return game->reply.c_str();
  }
  return "";
}

}  // extern "C"
