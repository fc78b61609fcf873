#include "app/RunTools.h"

#include "autoplay/Bot.h"
#include "autoplay/InputRecording.h"
#include "autoplay/ScriptPlayer.h"
#include "autoplay/StateDump.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

struct RunTools::Parts {
  std::unique_ptr<autoplay::ScriptPlayer> script;
  std::unique_ptr<autoplay::Bot> bot;
  std::unique_ptr<autoplay::InputReplayer> replay;
  std::unique_ptr<autoplay::InputRecorder> recorder;
};

RunTools::RunTools(const CommandLine& options, engine::Runtime& runtime)
    : runtime_(runtime), options_(options), parts_(std::make_unique<Parts>()), startScene_(options.scene) {
  engine::Input& input = runtime.Service<engine::Input>();
  if (!options.replay.empty()) {
    parts_->replay = std::make_unique<autoplay::InputReplayer>();
    if (!parts_->replay->Load(options.replay, error_)) return;
    const auto& header = parts_->replay->Header();
    // Same seed and first scene as the recording; an explicit --seed would make another run.
    engine::Random::Seed(options.seed.value_or(header.seed));
    startScene_ = header.scene;
  }
  if (!options.script.empty()) {
    bool ok = false;
    const std::string text = engine::ReadFile(options.script, &ok);
    if (!ok) {
      error_ = "cannot read the script '" + options.script + "'";
      return;
    }
    auto parsed = autoplay::ParseInputScript(text);
    if (!parsed.Ok()) {
      error_ = options.script + ": " + parsed.error;
      return;
    }
    parts_->script = std::make_unique<autoplay::ScriptPlayer>(runtime, std::move(parsed.actions));
  }
  if (!options.record.empty()) {
    parts_->recorder = std::make_unique<autoplay::InputRecorder>();
    const autoplay::RecordingHeader header{options.seed.value_or(0), startScene_, 1.0f / 60.0f};
    if (!parts_->recorder->Open(options.record, header)) {
      error_ = "cannot write the recording '" + options.record + "'";
      return;
    }
    if (!options.seed) engine::Random::Seed(0);
    input.SetObserver([recorder = parts_->recorder.get()](const engine::InputState& state) { recorder->Write(state); });
  }
  if (options.autoplay && options.controls == "pc") {
    // Under PC controls the stick and the look field are not there to be touched.
    error_ = "--autoplay plays with the touch controls; leave out --controls pc";
    return;
  }
  if (options.autoplay) parts_->bot = std::make_unique<autoplay::Bot>(runtime, options.seed.value_or(0));
  // A replay replaces every other source; the rest add to the devices.
  if (parts_->replay) input.AddSource(parts_->replay.get());
  if (parts_->script) input.AddSource(parts_->script.get());
  if (parts_->bot) input.AddSource(parts_->bot.get());
}

RunTools::~RunTools() {
  engine::Input& input = runtime_.Service<engine::Input>();
  if (parts_->replay) input.RemoveSource(parts_->replay.get());
  if (parts_->script) input.RemoveSource(parts_->script.get());
  if (parts_->bot) input.RemoveSource(parts_->bot.get());
  if (parts_->recorder) input.SetObserver(nullptr);
}

bool RunTools::StopRequested() const { return runtime_.Service<engine::Input>().QuitRequested(); }

bool RunTools::Finish() {
  if (options_.dumpState.empty()) return true;
  return autoplay::WriteStateDump(runtime_, options_.dumpState);
}
