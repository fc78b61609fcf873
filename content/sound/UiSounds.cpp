/*
 * Builds the screens' sounds from layered tones and noise bursts. Every function takes the same
 * path: it opens a Signal of a set length in seconds, adds layers at their own start times,
 * applies an echo where there is one, and normalises last so that the level is set on the finished
 * mix. Fixed seeds feed the noise and the jitter, so a sound comes out the same each time.
 */
#include "content/sound/UiSounds.h"

#include <cmath>

#include "content/sound/Noise.h"

namespace content {

using Tone = Signal::Tone;
using Burst = Signal::Burst;

Signal UiSounds::Click() {
  Signal s(0.08);
  s.Add(Tone{
      .length = 0.05, .freq = 1800, .freqEnd = 900, .amp = 0.6f, .attack = 0.001, .decay = 0.012, .release = 0.01});
  s.Add(Burst{
      .length = 0.015, .amp = 0.5f, .attack = 0.0005, .decay = 0.004, .lowCut = 1500, .highCut = 6000, .seed = 11});
  s.Normalize(0.6f);
  return s;
}

Signal UiSounds::PageTurn() {
  Signal s(0.5);
  s.Add(Burst{.length = 0.4,
              .amp = 0.5f,
              .attack = 0.12,
              .decay = 0.1,
              .release = 0.1,
              .lowCut = 1200,
              .highCut = 7000,
              .seed = 21});
  Noise jitter(22);
  for (int i = 0; i < 9; ++i) {
    // Nine crackles 0.033 s apart, each late by up to 0.02 s, so they keep their order. The last
    // starts by 0.337 s, just before the thud at 0.34 s.
    const double at = 0.05 + 0.3 * i / 9.0 + jitter.Range(0, 0.02f);
    s.Add(Burst{.start = at,
                .length = 0.012,
                .amp = jitter.Range(0.2f, 0.45f),
                .attack = 0.0005,
                .decay = 0.003,
                .release = 0.002,
                .lowCut = 2000,
                .highCut = 8000,
                .seed = 23u + static_cast<unsigned>(i)});
  }
  s.Add(Tone{.start = 0.34, .length = 0.1, .freq = 130, .freqEnd = 90, .amp = 0.25f, .attack = 0.002, .decay = 0.03});
  s.Normalize(0.55f);
  return s;
}

Signal UiSounds::Start() {
  Signal s(3.2);
  s.Add(Tone{.length = 3.0, .freq = 65, .freqEnd = 38, .amp = 0.8f, .attack = 0.004, .decay = 0.8, .release = 0.3});
  s.Add(Burst{.length = 2.5, .amp = 0.5f, .attack = 0.01, .decay = 0.9, .release = 0.3, .highCut = 300, .seed = 31});
  // The two pitches are a semitone apart and beat against each other about 74 times a second.
  for (double freq : {1244.5, 1318.5}) {
    s.Add(Tone{.start = 0.1,
               .length = 3.0,
               .freq = freq,
               .amp = 0.06f,
               .attack = 0.6,
               .decay = 1.0,
               .release = 0.4,
               .vibratoHz = 5.5,
               .vibratoDepth = 0.004f});
  }
  s.Echo(0.23, 0.35f, 0.6f);
  s.FadeOut(0.2).Normalize(0.8f);
  return s;
}

Signal UiSounds::Piano() {
  Signal s(5.5);
  // A minor with B-flat on top: the flattened ninth keeps the chord from resolving.
  const double notes[] = {110.0, 164.81, 261.63, 466.16};
  const double spread[] = {0.0, 0.03, 0.055, 0.09};  // a hand rolling the chord
  constexpr double kStiffness = 0.0004;              // piano strings' partials run a little sharp
  for (int n = 0; n < 4; ++n) {
    for (int k = 1; k <= 6; ++k) {
      // The stretch grows with k: for the 110 Hz note the first partial stays at 110.02 Hz, while
      // the sixth moves from 660 to about 664.7 Hz.
      const double partial = notes[n] * k * std::sqrt(1 + kStiffness * k * k);
      // Higher partials are quieter and die sooner: from k = 1 to 6 the level falls from 0.3 to
      // about 0.03 and the decay from 2.6 to about 0.74.
      s.Add(Tone{.start = spread[n],
                 .length = 5.2,
                 .freq = partial,
                 .amp = 0.3f / std::pow(static_cast<float>(k), 1.3f),
                 .attack = 0.003,
                 .decay = 2.6 / std::pow(k, 0.7),
                 .release = 0.5});
    }
    s.Add(Burst{.start = spread[n],
                .length = 0.03,
                .amp = 0.08f,
                .decay = 0.008,
                .highCut = 2500,
                .seed = 41u + static_cast<unsigned>(n)});
  }
  s.Echo(0.31, 0.3f, 0.5f);
  s.Normalize(0.7f);
  return s;
}

Signal UiSounds::Crack() {
  Signal s(1.6);
  s.Add(Burst{.length = 0.05, .amp = 1.0f, .attack = 0.0003, .decay = 0.01, .lowCut = 2000, .seed = 51});
  s.Add(Burst{.length = 0.3, .amp = 0.5f, .attack = 0.001, .decay = 0.06, .lowCut = 800, .highCut = 8000, .seed = 52});
  const double rings[] = {2350, 3170, 4410, 5230, 6890};
  for (int i = 0; i < 5; ++i) {
    s.Add(Tone{.length = 0.9, .freq = rings[i], .amp = 0.18f, .attack = 0.0005, .decay = 0.4 - 0.05 * i});
  }
  Noise shards(53);
  for (int i = 0; i < 14; ++i) {
    // The random spread widens with i: the first shard starts by 0.395 s, the last by about 1.14
    // s, which leaves its 0.12 s well inside the signal.
    const double at = 0.05 + shards.Range(0, 1.15f) * (0.3 + 0.7 * i / 14.0);
    s.Add(Tone{.start = at,
               .length = 0.12,
               .freq = shards.Range(3000, 8000),
               .amp = shards.Range(0.05f, 0.15f),
               .attack = 0.0005,
               .decay = 0.03});
  }
  s.Normalize(0.9f);
  return s;
}

}  // namespace content
