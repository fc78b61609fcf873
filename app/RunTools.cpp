/*
 * Sets up what a run was asked to add to its input and output, and takes it down again. The
 * constructor checks files and loads the replay or script, Begin opens the outputs and attaches
 * the sources, and Finish closes the outputs when the frames are over. The input and the event
 * service are given plain pointers to objects owned by Parts, so each is detached before its
 * object goes. The destructor does this for whatever is still attached, which needs the runtime
 * alive; GameRun::Exit therefore drops the tools first.
 */
#include "app/RunTools.h"

#include <cstdio>

#include "autoplay/Bot.h"
#include "autoplay/EventFile.h"
#include "autoplay/InputRecording.h"
#include "autoplay/InputScript.h"
#include "autoplay/ScriptPlayer.h"
#include "autoplay/StateDump.h"
#include "engine/core/Random.h"
#include "engine/files/OutputFile.h"
#include "engine/files/RegularFile.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

// A null pointer means the tool was not asked for or is already closed; the later steps test for
// that instead of reading the options again.
struct RunTools::Parts {
  std::unique_ptr<autoplay::ScriptPlayer> script;
  std::unique_ptr<autoplay::Bot> bot;
  std::unique_ptr<autoplay::InputReplayer> replay;
  std::unique_ptr<autoplay::InputRecorder> recorder;
  std::unique_ptr<autoplay::EventFile> events;
  // The replay and the script exist from the constructor on, before the input knows them; this
  // tells the destructor whether there is anything to remove.
  bool sourcesAdded = false;
};

// Stops at the first problem and leaves its message in error_. The options are kept by reference
// and read again in Begin and Finish, so they must outlive this object.
RunTools::RunTools(const CommandLine& options, engine::Runtime& runtime)
    : runtime_(runtime), options_(options), parts_(std::make_unique<Parts>()), startScene_(options.scene) {
  for (const std::string* output : {&options.record, &options.dumpState, &options.screenshot, &options.events}) {
    if (output->empty()) continue;
    error_ = engine::OutputFile::Problem(*output);
    if (!error_.empty()) return;
  }
  if (!options.replay.empty()) {
    parts_->replay = std::make_unique<autoplay::InputReplayer>();
    if (!parts_->replay->Load(options.replay, error_)) return;
    const auto& header = parts_->replay->Header();
    // Same seed and first scene as the recording; an explicit --seed would make another run.
    engine::Random::Seed(options.seed.value_or(header.seed));
    startScene_ = header.scene;
  }
  if (!options.script.empty()) {
    const engine::RegularFile::ReadResult read =
        engine::RegularFile::Read(options.script, autoplay::kMaxScriptFileBytes);
    if (!read.Ok()) {
      // A missing file gets the plain message; another problem, such as a file over the size
      // limit, has its reason added after a colon.
      error_ = "cannot read the script '" + options.script + "'" +
               (read.problem == engine::RegularFile::Problem::Missing ? std::string() : ": " + read.error);
      return;
    }
    auto parsed = autoplay::ParseInputScript(read.contents);
    if (!parsed.Ok()) {
      error_ = options.script + ": " + parsed.error;
      return;
    }
    parts_->script = std::make_unique<autoplay::ScriptPlayer>(runtime, std::move(parsed.actions));
  }
  if (options.autoplay && options.controls == "pc") {
    // Under PC controls the stick and the look field are not there to be touched.
    error_ = "--autoplay plays with the touch controls; leave out --controls pc";
    return;
  }
}

// The outputs are opened first because that can fail. The sources go on last, so a false return
// leaves none of them attached; an observer already set by then is cleared by the destructor.
bool RunTools::Begin() {
  engine::Input& input = runtime_.Service<engine::Input>();
  if (!options_.record.empty()) {
    parts_->recorder = std::make_unique<autoplay::InputRecorder>();
    const autoplay::RecordingHeader header{options_.seed.value_or(0), startScene_, 1.0f / 60.0f};
    if (!parts_->recorder->Open(options_.record, header)) {
      error_ = "cannot write the recording: " + parts_->recorder->Error();
      parts_->recorder.reset();
      return false;
    }
    if (!options_.seed) engine::Random::Seed(0);
    // The lambda keeps a bare pointer, so the observer must be cleared before the recorder is
    // reset.
    input.SetObserver([recorder = parts_->recorder.get()](const engine::InputState& state) { recorder->Write(state); });
  }
  if (!options_.events.empty()) {
    parts_->events = std::make_unique<autoplay::EventFile>();
    if (!parts_->events->Open(options_.events)) {
      error_ = "cannot write the events: " + parts_->events->Error();
      parts_->events.reset();
      return false;
    }
    runtime_.Service<game::GameEvents>().Listen(parts_->events.get());
  }
  if (options_.autoplay) {
    parts_->bot = std::make_unique<autoplay::Bot>(runtime_, options_.seed.value_or(0),
                                                  autoplay::BotSkill::Named(options_.botSkill).value());
  }
  // A replay replaces every other source; the rest add to the devices.
  if (parts_->replay) input.AddSource(parts_->replay.get());
  // The parser refuses --replay together with --script or --autoplay, so these two join the input
  // only in a run without a replay, and may both be present.
  if (parts_->script) input.AddSource(parts_->script.get());
  if (parts_->bot) input.AddSource(parts_->bot.get());
  parts_->sourcesAdded = true;
  return true;
}

RunTools::~RunTools() {
  engine::Input& input = runtime_.Service<engine::Input>();
  if (parts_->sourcesAdded) {
    if (parts_->replay) input.RemoveSource(parts_->replay.get());
    if (parts_->script) input.RemoveSource(parts_->script.get());
    if (parts_->bot) input.RemoveSource(parts_->bot.get());
  }
  if (parts_->recorder) input.SetObserver(nullptr);
  if (parts_->events) runtime_.Service<game::GameEvents>().Listen(nullptr);
}

bool RunTools::StopRequested() const { return runtime_.Service<engine::Input>().QuitRequested(); }

// A failed step does not stop the next ones: a recording that cannot be closed still leaves the
// events closed and the state dumped, and the result is false. Call it while the last scene is
// still active, since the event file's closing and the dump both read the runtime.
bool RunTools::Finish() {
  bool ok = true;
  if (parts_->recorder) {
    runtime_.Service<engine::Input>().SetObserver(nullptr);
    if (!parts_->recorder->Close()) {
      std::fprintf(stderr, "yoake: the recording is incomplete: %s\n", parts_->recorder->Error().c_str());
      ok = false;
    }
    parts_->recorder.reset();
  }
  if (parts_->events) {
    runtime_.Service<game::GameEvents>().Listen(nullptr);
    if (!parts_->events->Close(runtime_.ActiveScene())) {
      std::fprintf(stderr, "yoake: the events are incomplete: %s\n", parts_->events->Error().c_str());
      ok = false;
    }
    parts_->events.reset();
  }
  if (!options_.dumpState.empty()) {
    std::string error;
    if (!autoplay::WriteStateDump(runtime_, options_.dumpState, error)) {
      std::fprintf(stderr, "yoake: no state dump: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok;
}
