#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace autoplay {

// What a recording was made with, so that a replay can repeat the run exactly.
struct RecordingHeader {
  std::uint32_t seed = 0;
  std::string scene;
  float frameTime = 1.0f / 60.0f;
};

std::string EncodeInputState(const engine::InputState& state);
std::optional<engine::InputState> DecodeInputState(const std::string& line);

// Writes one line per frame: a header line first, then every frame's final input state.
class InputRecorder {
 public:
  bool Open(const std::string& path, const RecordingHeader& header);
  void Write(const engine::InputState& state);

 private:
  std::ofstream out_;
};

// Plays a recording back frame by frame; after its last frame it asks the run to stop.
class InputReplayer : public engine::InputSource {
 public:
  // Reads the whole file; the error names the line of a bad one.
  bool Load(const std::string& path, std::string& error);
  const RecordingHeader& Header() const { return header_; }
  std::size_t FrameCount() const { return frames_.size(); }
  void Poll(engine::InputState& next) override;

 private:
  RecordingHeader header_;
  std::vector<engine::InputState> frames_;
  std::size_t next_ = 0;
};

}  // namespace autoplay
