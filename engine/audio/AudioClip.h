#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono or stereo 16-bit PCM, made in code. Sixteen bits are what the sound card is given anyway, and
// they take half the room of floats for clips kept the whole run.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved, each as engine::ToSnorm16 makes it from -1..1

  // A sample back in -1..1.
  static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

  double Length() const {
    return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / (channels * sampleRate) : 0.0;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
