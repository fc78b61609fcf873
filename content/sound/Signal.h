#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// A mono buffer that a sound is drawn into, with the few operations the game's sounds are made of:
// enveloped tones and noise, simple filters, mixing and a seamless loop point. Times are in seconds.
class Signal {
 public:
  static constexpr int kSampleRate = 22050;

  enum class Wave { Sine, Triangle };

  // One enveloped tone: a linear attack, then an exponential decay (decay 0 holds the level), and a
  // linear release over the last `release` seconds of its length. The pitch glides from freq to freqEnd.
  struct Tone {
    double start = 0;
    double length = 1;
    double freq = 440;
    double freqEnd = 0;  // 0: no glide
    float amp = 0.5f;
    double attack = 0.005;
    double decay = 0;
    double release = 0.05;
    Wave wave = Wave::Sine;
    // Slow tremolo (amplitude) and vibrato (pitch, in fractions of the frequency).
    double tremoloHz = 0;
    float tremoloDepth = 0;
    double tremoloPhase = 0;  // in cycles
    double vibratoHz = 0;
    float vibratoDepth = 0;
  };

  // Enveloped white noise, filtered by its own one-pole band: lowCut and highCut in Hz (0 leaves it open).
  struct Burst {
    double start = 0;
    double length = 0.1;
    float amp = 0.5f;
    double attack = 0.002;
    double decay = 0;
    double release = 0.02;
    double lowCut = 0;
    double highCut = 0;
    std::uint32_t seed = 1;
  };

  explicit Signal(double seconds);

  std::size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  float At(std::size_t index) const { return samples_[index]; }
  float Peak() const;

  Signal& Add(const Tone& tone);
  Signal& Add(const Burst& burst);
  // Adds another signal from `at` seconds on, scaled by gain; what falls past the end is cut off.
  Signal& Mix(const Signal& other, double at = 0, float gain = 1);
  // Multiplies by 1 - depth + depth * (0.5 + 0.5 sin), a slow swell.
  Signal& Swell(double hz, float depth, double phase = 0);

  Signal& Lowpass(double cutoffHz);
  Signal& Highpass(double cutoffHz);
  // A feedback echo: delayed copies fading by feedback each time, like a long empty corridor.
  Signal& Echo(double delaySeconds, float feedback, float wet);
  Signal& FadeIn(double seconds);
  Signal& FadeOut(double seconds);
  // Scales so that the loudest sample is `peak`; silence stays silence.
  Signal& Normalize(float peak);
  // Folds the last `crossfade` seconds over the beginning and drops them, so that the end flows into the start.
  // For continuous layers (wind, rumble) that are rendered `crossfade` seconds longer than the loop.
  Signal& MakeLoop(double crossfade);
  // Keeps the first `seconds` and adds everything after them onto the beginning: the tails of notes that
  // ring past the end of a loop sound again at its start, as they would in an endless piece.
  Signal& Wrap(double seconds);

  engine::AudioClipRef ToClip(std::string name) const;

 private:
  std::vector<float> samples_;
};

}  // namespace content
