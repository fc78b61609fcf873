#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/OutputFile.h"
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
  // False with the reason in Error() when the file cannot be made.
  bool Open(const std::string& path, const RecordingHeader& header);
  void Write(const engine::InputState& state);
  // Writes the rest and closes; false when any write failed, the reason in Error().
  bool Close();
  const std::string& Error() const { return out_.Error(); }

 private:
  engine::OutputFile out_;
};

// Plays a recording back frame by frame; after its last frame it asks the run to stop.
class InputReplayer : public engine::InputSource {
 public:
  // A frame takes some 200 bytes, so this holds well over the two hours a balance run's story may last (a
  // recording of the whole story passes 64 MiB); a larger file is refused rather than held in memory.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024 * 1024;

  // Reads the whole file (a regular file under the cap); the error names the line of a bad one.
  bool Load(const std::string& path, std::string& error);
  // The same from the file's text; name stands for the file in the error.
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  const RecordingHeader& Header() const { return header_; }
  std::size_t FrameCount() const { return frames_.size(); }
  void Poll(engine::InputState& next) override;

 private:
  RecordingHeader header_;
  std::vector<engine::InputState> frames_;
  std::size_t next_ = 0;
};

}  // namespace autoplay
