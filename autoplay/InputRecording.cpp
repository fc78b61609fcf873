/*
 * Stores input frames as text and reads them back, one JSON object per line after a header line.
 * The recorder encodes each state as it is given; the replayer decodes the whole file up front, so
 * that a damaged line is reported at load and not in the middle of a run. Encoder and decoder
 * share the short keys, and a change to one needs the same change in the other. Bad values are
 * signalled by JSON exceptions, which the decoding functions turn into an empty result or an error
 * text.
 */
#include "autoplay/InputRecording.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files/RegularFile.h"

namespace autoplay {

namespace {
using nlohmann::json;

json Pair(engine::Vec2 v) { return json::array({v.x, v.y}); }

// A damaged or hand-made file may hold any number: those the recorder cannot have written are refused
// here, before a conversion could go out of range.
[[noreturn]] void Refuse() { throw json::other_error::create(0, "a value out of range", nullptr); }

// The parser stores non-negative integers as unsigned, so that case is compared unsigned first:
// 3000000000 is refused before any narrowing. A number with a fraction part, even 1.0, is not an
// integer here and is refused too.
int ReadInt(const json& j) {
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Refuse();
    return static_cast<int>(j.get<std::uint64_t>());
  }
  if (!j.is_number_integer()) Refuse();
  const auto value = j.get<std::int64_t>();
  if (value < std::numeric_limits<int>::lowest() || value > std::numeric_limits<int>::max()) Refuse();
  return static_cast<int>(value);
}

// A double can be finite and still not fit a float: 1e300 passes the first test and is refused by
// the second.
float ReadFloat(const json& j) {
  if (!j.is_number()) Refuse();
  const double value = j.get<double>();
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) Refuse();
  return static_cast<float>(value);
}

// at() throws a JSON exception when an element is missing, so a short pair is refused like a bad
// number.
engine::Vec2 ReadPair(const json& j) { return {ReadFloat(j.at(0)), ReadFloat(j.at(1))}; }
}  // namespace

std::string EncodeInputState(const engine::InputState& state) {
  json fingers = json::array();
  // Each finger becomes a flat triple of id, x and y, which the decoder reads by index.
  for (const auto& finger : state.fingers) fingers.push_back({finger.id, finger.position.x, finger.position.y});
  json keys = json::array();
  for (engine::KeyCode key : state.keys) keys.push_back(static_cast<int>(key));
  json frame{{"f", fingers},
             {"m", Pair(state.mousePosition)},
             {"md", Pair(state.mouseDelta)},
             {"mp", state.mousePresent},
             {"mb", state.mouseButtons},
             {"k", keys},
             {"ls", Pair(state.leftStick)},
             {"rs", Pair(state.rightStick)},
             {"w", state.screenWidth},
             {"h", state.screenHeight},
             {"si", {state.safeInsets.left, state.safeInsets.right, state.safeInsets.top, state.safeInsets.bottom}},
             {"q", state.quitRequested}};
  return frame.dump();
}

// All or nothing: a syntax error, a missing key, a wrong type or a refused number each give
// nullopt, never a half-filled state.
std::optional<engine::InputState> DecodeInputState(const std::string& line) {
  try {
    const json frame = json::parse(line);
    engine::InputState state;
    for (const auto& finger : frame.at("f")) {
      state.fingers.push_back({ReadInt(finger.at(0)), {ReadFloat(finger.at(1)), ReadFloat(finger.at(2))}});
    }
    state.mousePosition = ReadPair(frame.at("m"));
    state.mouseDelta = ReadPair(frame.at("md"));
    state.mousePresent = frame.at("mp").get<bool>();
    for (const json& button : frame.at("mb")) state.mouseButtons.insert(ReadInt(button));
    for (const json& key : frame.at("k")) state.keys.insert(static_cast<engine::KeyCode>(ReadInt(key)));
    state.leftStick = ReadPair(frame.at("ls"));
    state.rightStick = ReadPair(frame.at("rs"));
    state.screenWidth = ReadInt(frame.at("w"));
    state.screenHeight = ReadInt(frame.at("h"));
    // Recordings made before the insets were kept had none.
    if (const auto insets = frame.find("si"); insets != frame.end()) {
      state.safeInsets = {ReadInt(insets->at(0)), ReadInt(insets->at(1)), ReadInt(insets->at(2)),
                          ReadInt(insets->at(3))};
    }
    state.quitRequested = frame.at("q").get<bool>();
    return state;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header) {
  // The header has to be the first line, because Parse() takes the seed, scene and frame time from
  // there before it reads any frame.
  if (!out_.Open(path)) return false;
  out_.Write(
      json{{"yoake-input", 1}, {"seed", header.seed}, {"scene", header.scene}, {"frameTime", header.frameTime}}.dump());
  out_.Write("\n");
  return true;
}

void InputRecorder::Write(const engine::InputState& state) {
  out_.Write(EncodeInputState(state));
  out_.Write("\n");
}

bool InputRecorder::Close() { return out_.Close(); }

bool InputReplayer::Load(const std::string& path, std::string& error) {
  const engine::RegularFile::ReadResult read = engine::RegularFile::Read(path, kMaxFileBytes);
  // A missing file gets a message made here; other problems, such as a file over the cap, pass on
  // the reader's own text.
  if (read.problem == engine::RegularFile::Problem::Missing) {
    error = "cannot read '" + path + "'";
    return false;
  }
  if (!read.Ok()) {
    error = read.error;
    return false;
  }
  return Parse(read.contents, path, error);
}

bool InputReplayer::Parse(const std::string& text, const std::string& name, std::string& error) {
  // Starting from nothing lets the same replayer be loaded again.
  frames_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) {
    error = "'" + name + "' is empty";
    return false;
  }
  try {
    const json header = json::parse(line);
    if (ReadInt(header.at("yoake-input")) != 1) Refuse();
    const json& seed = header.at("seed");
    // The seed has its own check because it may use all 32 bits: 3000000000 is a valid seed,
    // though ReadInt() would refuse it.
    if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) Refuse();
    header_.seed = seed.get<std::uint32_t>();
    header_.scene = header.at("scene").get<std::string>();
    header_.frameTime = ReadFloat(header.at("frameTime"));
  } catch (const json::exception&) {
    error = name + ":1: not a recording made by --record";
    return false;
  }
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    auto state = DecodeInputState(line);
    if (!state) {
      error = name + ":" + std::to_string(number) + ": a damaged frame";
      return false;
    }
    frames_.push_back(std::move(*state));
  }
  return true;
}

// A recorded frame replaces the whole of the given state. Past the end just the quit request is
// set and the rest is left alone: with two frames, the third call asks to stop, and so does each
// later one.
void InputReplayer::Poll(engine::InputState& next) {
  if (next_ < frames_.size()) {
    next = frames_[next_++];
    return;
  }
  next.quitRequested = true;
}

}  // namespace autoplay
