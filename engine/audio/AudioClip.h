#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono or stereo PCM samples in -1..1, made in code.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved

  double Length() const {
    return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / (channels * sampleRate) : 0.0;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
