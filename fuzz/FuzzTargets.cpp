/*
 * Turns raw bytes into text, hands it to the readers of saves, input scripts and recordings, and
 * checks a property of what comes back. Rejected input still passes as long as the reader rejected
 * it properly, with an error text or with no actions left over. The save target applies the same
 * record check twice: to the whole text, and to each value found when that text is parsed as
 * preferences.
 */
#include "fuzz/FuzzTargets.h"

#include <cmath>
#include <string>

#include "autoplay/InputRecording.h"
#include "autoplay/InputScript.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/SaveDataFormat.h"

namespace fuzz {

namespace {

std::string Text(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Compared with plain ==, so a number has to survive writing and reading exactly, and a NaN would
// count as a difference even against itself.
bool SameRecord(const game::TemporarySaveData& a, const game::TemporarySaveData& b) {
  return a.nightIndex == b.nightIndex && a.contrast == b.contrast && a.sensi == b.sensi &&
         a.graphicSetting == b.graphicSetting && a.remainContinue == b.remainContinue &&
         a.transparency == b.transparency && a.showFPS == b.showFPS && a.UIfade == b.UIfade &&
         a.metStrangeGuy == b.metStrangeGuy && a.metTrapper == b.metTrapper && a.metHanged == b.metHanged &&
         a.cleared == b.cleared && a.S3_maxScore == b.S3_maxScore;
}

// What a record text reads as is written whole and reads back the same, with nothing left to repair.
bool RecordRoundTrips(const std::string& text) {
  const game::TemporarySaveData fallback{};
  const auto read = game::SaveDataFormat::Read(text, fallback);
  // Text that is no object has to give back the fallback untouched.
  if (!read.isObject) return SameRecord(read.record, fallback);
  // The first read may salvage, default or clamp; only the second, of text the game wrote itself,
  // has to come through without any of these.
  const auto again = game::SaveDataFormat::Read(game::SaveDataFormat::Write(read.record), fallback);
  return again.isObject && !again.salvaged && again.defaulted.empty() && again.clamped.empty() &&
         SameRecord(again.record, read.record);
}

}  // namespace

bool SaveRecord(const std::uint8_t* data, std::size_t size) {
  const std::string text = Text(data, size);
  if (!RecordRoundTrips(text)) return false;
  std::string damage;
  const auto values = engine::PreferenceStore::Parse(text, damage);
  if (!values) return !damage.empty();
  for (const auto& [key, value] : *values) {
    // Tried whatever the key is, since any stored string may be damaged.
    if (!RecordRoundTrips(value)) return false;
  }
  return true;
}

bool InputScript(const std::uint8_t* data, std::size_t size) {
  const autoplay::ParsedScript script = autoplay::ParseInputScript(Text(data, size));
  if (!script.Ok()) return script.actions.empty();
  double previous = 0;
  for (const autoplay::ScriptAction& action : script.actions) {
    // Equal times pass, and as previous starts at 0 a negative time fails. The finite test is
    // needed because a NaN is not less than anything and would slip past the order test.
    if (!std::isfinite(action.time) || action.time < previous || !std::isfinite(action.duration)) return false;
    previous = action.time;
  }
  return true;
}

bool InputReplay(const std::uint8_t* data, std::size_t size) {
  autoplay::InputReplayer replayer;
  std::string error;
  if (!replayer.Parse(Text(data, size), "fuzz", error)) return !error.empty();
  for (std::size_t i = 0; i < replayer.FrameCount(); ++i) {
    engine::InputState frame;
    replayer.Poll(frame);
    const std::string line = autoplay::EncodeInputState(frame);
    const auto decoded = autoplay::DecodeInputState(line);
    // The first encoding is the reference: decoding it and encoding again has to give the same
    // text, so no comparison of the states themselves is needed.
    if (!decoded || autoplay::EncodeInputState(*decoded) != line) return false;
  }
  return true;
}

}  // namespace fuzz
