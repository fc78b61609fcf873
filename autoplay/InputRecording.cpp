#include "autoplay/InputRecording.h"

#include <nlohmann/json.hpp>

namespace autoplay {

namespace {
using nlohmann::json;

json Pair(engine::Vec2 v) { return json::array({v.x, v.y}); }

engine::Vec2 ReadPair(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
}  // namespace

std::string EncodeInputState(const engine::InputState& state) {
  json fingers = json::array();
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
             {"q", state.quitRequested}};
  return frame.dump();
}

std::optional<engine::InputState> DecodeInputState(const std::string& line) {
  try {
    const json frame = json::parse(line);
    engine::InputState state;
    for (const auto& finger : frame.at("f")) {
      state.fingers.push_back({finger.at(0).get<int>(), {finger.at(1).get<float>(), finger.at(2).get<float>()}});
    }
    state.mousePosition = ReadPair(frame.at("m"));
    state.mouseDelta = ReadPair(frame.at("md"));
    state.mousePresent = frame.at("mp").get<bool>();
    for (int button : frame.at("mb")) state.mouseButtons.insert(button);
    for (int key : frame.at("k")) state.keys.insert(static_cast<engine::KeyCode>(key));
    state.leftStick = ReadPair(frame.at("ls"));
    state.rightStick = ReadPair(frame.at("rs"));
    state.screenWidth = frame.at("w").get<int>();
    state.screenHeight = frame.at("h").get<int>();
    state.quitRequested = frame.at("q").get<bool>();
    return state;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  out_ << json{{"yoake-input", 1}, {"seed", header.seed}, {"scene", header.scene}, {"frameTime", header.frameTime}}
              .dump()
       << '\n';
  return static_cast<bool>(out_);
}

void InputRecorder::Write(const engine::InputState& state) {
  if (out_) out_ << EncodeInputState(state) << '\n';
}

bool InputReplayer::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read '" + path + "'";
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = "'" + path + "' is empty";
    return false;
  }
  try {
    const json header = json::parse(line);
    if (header.at("yoake-input").get<int>() != 1) throw json::other_error::create(0, "version", nullptr);
    header_.seed = header.at("seed").get<std::uint32_t>();
    header_.scene = header.at("scene").get<std::string>();
    header_.frameTime = header.at("frameTime").get<float>();
  } catch (const json::exception&) {
    error = path + ":1: not a recording made by --record";
    return false;
  }
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    auto state = DecodeInputState(line);
    if (!state) {
      error = path + ":" + std::to_string(number) + ": a damaged frame";
      return false;
    }
    frames_.push_back(std::move(*state));
  }
  return true;
}

void InputReplayer::Poll(engine::InputState& next) {
  if (next_ < frames_.size()) {
    next = frames_[next_++];
    return;
  }
  next.quitRequested = true;
}

}  // namespace autoplay
