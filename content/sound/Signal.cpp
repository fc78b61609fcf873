/*
 * Draws and reshapes sound in a mono float buffer whose size is set at construction. Add and Mix
 * sum into what is already there and stop at the buffer's end; the filters, swells, echo, fades
 * and Normalize change samples in place; MakeLoop and Wrap shorten the buffer to a loop. These
 * calls return the signal itself, so they chain and act in the order written. ToClip copies the
 * result into a 16-bit clip.
 */
#include "content/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/sound/Noise.h"
#include "engine/core/Math.h"

namespace content {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds to the nearest sample, so 0.1 seconds is 2205. Negative times become 0 rather than
// wrapping to a huge unsigned index.
std::size_t ToIndex(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * Signal::kSampleRate));
}

// The level of an attack-decay-release envelope, sample by sample: the decay is a running product
// rather than an exponential per sample.
class Envelope {
 public:
  // The decay is the time to fall to 1/e: after decay * kSampleRate steps the product is about
  // 0.37. A decay of 0 gives a step of 1, which holds the level.
  Envelope(double length, double attack, double decay, double release)
      : length_(length),
        attack_(attack),
        release_(release),
        decayStep_(decay > 0 ? std::exp(-1.0 / (decay * Signal::kSampleRate)) : 1.0) {}

  // The level t seconds in; called once per sample, in order.
  float Next(double t) {
    double level = 1;
    if (t < attack_) {
      level = t / attack_;
    } else {
      level = decayed_;
      decayed_ *= decayStep_;
    }
    // The release multiplies whatever level is left, so it also works where it overlaps the
    // attack. The max keeps the level from turning negative if rounding puts a sample just past
    // the end.
    if (release_ > 0 && t > length_ - release_) level *= std::max(0.0, (length_ - t) / release_);
    return static_cast<float>(level);
  }

 private:
  double length_;
  double attack_;
  double release_;
  double decayStep_;
  double decayed_ = 1;
};

// A sine wave made by turning a unit vector a fixed angle each sample: a multiply-add per sample where
// a sine would cost a library call, which matters for minutes of held music tones.
class Rotor {
 public:
  Rotor(double hz, double startCycles)
      : cos_(std::cos(kTwoPi * hz / Signal::kSampleRate)),
        sin_(std::sin(kTwoPi * hz / Signal::kSampleRate)),
        re_(std::cos(kTwoPi * startCycles)),
        im_(std::sin(kTwoPi * startCycles)) {}

  double Sin() const { return im_; }
  void Advance() {
    // The line for im_ still needs the old re_, so the new one waits in a local.
    const double re = re_ * cos_ - im_ * sin_;
    im_ = re_ * sin_ + im_ * cos_;
    re_ = re;
    // Rounding slowly changes the vector's length; put it back now and then.
    if (++steps_ % 4096 == 0) {
      const double length = std::sqrt(re_ * re_ + im_ * im_);
      re_ /= length;
      im_ /= length;
    }
  }

 private:
  double cos_;
  double sin_;
  double re_;
  double im_;
  long steps_ = 0;
};

// The smoothing factor of a one-pole filter at a cutoff.
float OnePole(double cutoffHz) { return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / Signal::kSampleRate)); }

}  // namespace

Signal::Signal(double seconds) : samples_(ToIndex(seconds), 0.0f) {}

float Signal::Peak() const {
  float peak = 0;
  for (float sample : samples_) peak = std::max(peak, std::abs(sample));
  return peak;
}

Signal& Signal::Add(const Tone& tone) {
  const std::size_t first = ToIndex(tone.start);
  const std::size_t last = std::min(samples_.size(), ToIndex(tone.start + tone.length));
  // A steady sine runs on a rotor; glides, vibrato and triangles follow their phase.
  const bool steady = tone.freqEnd <= 0 && tone.vibratoDepth == 0 && tone.wave == Wave::Sine;
  Rotor steadyWave(tone.freq, 0);
  Rotor tremolo(tone.tremoloHz, tone.tremoloPhase);
  // One fixed ratio per sample makes the glide even in musical intervals: 70 to 35 Hz over 1.6
  // seconds passes 49.5 Hz at 0.8. A glide needs freq above zero.
  const double glideStep =
      tone.freqEnd > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / (tone.length * kSampleRate)) : 1.0;
  double freq = tone.freq;
  double phase = 0;  // in cycles
  Envelope envelope(tone.length, tone.attack, tone.decay, tone.release);
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    float wave;
    if (steady) {
      steadyWave.Advance();
      wave = static_cast<float>(steadyWave.Sin());
    } else {
      // Vibrato bends a copy, so that it does not pile up in the gliding freq. Summing the
      // frequency into a phase keeps the wave unbroken as the pitch moves. The triangle relies on
      // the phase staying in [0, 1): it gives 1 at 0, 0 at 0.25 and -1 at 0.5.
      double now = freq;
      if (tone.vibratoDepth != 0) now *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
      freq *= glideStep;
      phase += now / kSampleRate;
      phase -= std::floor(phase);
      wave = tone.wave == Wave::Sine ? static_cast<float>(std::sin(kTwoPi * phase))
                                     : static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    }
    float level = tone.amp * envelope.Next(t);
    if (tone.tremoloDepth != 0) {
      // Tremolo only lowers the level: a depth of 0.8 swings the gain between 0.2 and 1, starting
      // from 0.6 at phase 0.
      level *= 1.0f - tone.tremoloDepth * static_cast<float>(0.5 + 0.5 * tremolo.Sin());
      tremolo.Advance();
    }
    samples_[i] += wave * level;
  }
  return *this;
}

Signal& Signal::Add(const Burst& burst) {
  const std::size_t first = ToIndex(burst.start);
  const std::size_t last = std::min(samples_.size(), ToIndex(burst.start + burst.length));
  Noise noise(burst.seed);
  // An open band needs no special case in the loop: a factor of 1 passes the noise straight
  // through, and a factor of 0 keeps floor at 0, so nothing is subtracted.
  const float low = burst.highCut > 0 ? OnePole(burst.highCut) : 1.0f;
  const float high = burst.lowCut > 0 ? OnePole(burst.lowCut) : 0.0f;
  float smoothed = 0;
  float floor = 0;
  Envelope envelope(burst.length, burst.attack, burst.decay, burst.release);
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    smoothed += low * (noise.Next() - smoothed);
    floor += high * (smoothed - floor);
    samples_[i] += (smoothed - floor) * burst.amp * envelope.Next(t);
  }
  return *this;
}

Signal& Signal::Mix(const Signal& other, double at, float gain) {
  const std::size_t offset = ToIndex(at);
  for (std::size_t i = 0; i < other.samples_.size() && offset + i < samples_.size(); ++i) {
    samples_[offset + i] += other.samples_[i] * gain;
  }
  return *this;
}

Signal& Signal::Swell(double hz, float depth, double phase) {
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    samples_[i] *= 1.0f - depth + depth * static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * (hz * t + phase)));
  }
  return *this;
}

Signal& Signal::Lowpass(double cutoffHz) {
  const float a = OnePole(cutoffHz);
  float y = 0;
  for (float& sample : samples_) sample = y += a * (sample - y);
  return *this;
}

Signal& Signal::Highpass(double cutoffHz) {
  const float a = OnePole(cutoffHz);
  float low = 0;
  for (float& sample : samples_) {
    low += a * (sample - low);
    sample -= low;
  }
  return *this;
}

Signal& Signal::Echo(double delaySeconds, float feedback, float wet) {
  // At least one sample, or echo[i - delay] would read the entry being written.
  const std::size_t delay = std::max<std::size_t>(1, ToIndex(delaySeconds));
  // The copy keeps echoes already mixed in from being fed back a second time. With feedback 0.35
  // and wet 0.5 the repeats come at 0.175, then about 0.061. The buffer does not grow, so callers
  // must leave room for the tail.
  const std::vector<float> dry = samples_;
  std::vector<float> echo(samples_.size(), 0.0f);
  for (std::size_t i = delay; i < samples_.size(); ++i) {
    echo[i] = feedback * (dry[i - delay] + echo[i - delay]);
    samples_[i] += wet * echo[i];
  }
  return *this;
}

Signal& Signal::FadeIn(double seconds) {
  const std::size_t count = std::min(samples_.size(), ToIndex(seconds));
  for (std::size_t i = 0; i < count; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(count);
  return *this;
}

Signal& Signal::FadeOut(double seconds) {
  const std::size_t count = std::min(samples_.size(), ToIndex(seconds));
  const std::size_t from = samples_.size() - count;
  for (std::size_t i = 0; i < count; ++i)
    samples_[from + i] *= static_cast<float>(count - i) / static_cast<float>(count);
  return *this;
}

Signal& Signal::Normalize(float peak) {
  const float loudest = Peak();
  if (loudest > 0) {
    for (float& sample : samples_) sample *= peak / loudest;
  }
  return *this;
}

Signal& Signal::MakeLoop(double crossfade) {
  // Half the buffer is the limit, so that head and tail do not overlap. After the fold, sample 0
  // is the old sample at kept, which came right after the new last sample, so the seam is
  // continuous.
  const std::size_t fold = std::min(samples_.size() / 2, ToIndex(crossfade));
  if (fold == 0) return *this;
  const std::size_t kept = samples_.size() - fold;
  for (std::size_t i = 0; i < fold; ++i) {
    // Equal power, so that the ambience does not dip where the two ends overlap.
    const float in = static_cast<float>(i) / static_cast<float>(fold);
    samples_[i] = samples_[i] * std::sqrt(in) + samples_[kept + i] * std::sqrt(1.0f - in);
  }
  samples_.resize(kept);
  return *this;
}

Signal& Signal::Wrap(double seconds) {
  const std::size_t kept = std::min(samples_.size(), ToIndex(seconds));
  if (kept == 0) return *this;
  // The modulo lets a tail longer than the loop go round more than once, and the check above keeps
  // it from dividing by zero. In a 16-second loop, a sample at 17 seconds lands at 1.
  for (std::size_t i = kept; i < samples_.size(); ++i) samples_[(i - kept) % kept] += samples_[i];
  samples_.resize(kept);
  return *this;
}

engine::AudioClipRef Signal::ToClip(std::string name) const {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSampleRate;
  clip->channels = 1;
  clip->samples.reserve(samples_.size());
  for (const float sample : samples_) clip->samples.push_back(engine::ToSnorm16(sample));
  return clip;
}

}  // namespace content
