#include "content/sound/ThreatSounds.h"

#include <cmath>

#include "content/sound/Noise.h"

namespace content {

namespace {

using Tone = Signal::Tone;
using Burst = Signal::Burst;

// One footfall at `at`: the heel's thud through the floor, the sole's scuff, and for a heavy walker a
// creak of the boards.
void Footfall(Signal& s, double at, double weight, std::uint32_t seed) {
  Noise vary(seed);
  const double low = 62 * vary.Range(0.95f, 1.05f);
  s.Add(Tone{.start = at,
             .length = 0.22,
             .freq = low,
             .freqEnd = low * 0.65,
             .amp = static_cast<float>(0.8 * weight),
             .attack = 0.002,
             .decay = 0.05});
  s.Add(Burst{.start = at,
              .length = 0.07,
              .amp = static_cast<float>(0.45 * weight),
              .attack = 0.001,
              .decay = 0.018,
              .lowCut = 200,
              .highCut = 1800,
              .seed = seed + 1});
  // The rest of the sole coming down, and dragging a little as it lifts.
  s.Add(Burst{.start = at + 0.045,
              .length = 0.12,
              .amp = 0.16f,
              .attack = 0.01,
              .decay = 0.04,
              .lowCut = 900,
              .highCut = 5000,
              .seed = seed + 2});
}

}  // namespace

Signal ThreatSounds::WalkStep() {
  constexpr double kLoop = 1.25;
  Signal s(kLoop + 0.5);
  Footfall(s, 0.02, 1.0, 1101);
  Footfall(s, 0.02 + kLoop / 2 + 0.015, 0.9, 1111);  // one leg a touch heavier than the other
  s.Add(Tone{.start = 0.12,
             .length = 0.35,
             .freq = 310,
             .freqEnd = 270,
             .amp = 0.05f,
             .attack = 0.03,
             .release = 0.15,
             .wave = Signal::Wave::Triangle,
             .tremoloHz = 31,
             .tremoloDepth = 0.8f});
  s.Lowpass(5000);
  s.Wrap(kLoop);
  s.Normalize(0.7f);
  return s;
}

Signal ThreatSounds::RunStep() {
  constexpr double kLoop = 2.0 / 3.0;
  Signal s(kLoop + 0.4);
  for (int step = 0; step < 2; ++step) {
    const double at = 0.01 + step * kLoop / 2;
    Footfall(s, at, 1.1, 1201 + 10u * static_cast<unsigned>(step));
    // The slap of the sole hitting flat, sharper than a walker's.
    s.Add(Burst{.start = at + 0.01,
                .length = 0.03,
                .amp = 0.5f,
                .attack = 0.0005,
                .decay = 0.006,
                .lowCut = 1200,
                .highCut = 7000,
                .seed = 1205u + static_cast<unsigned>(step)});
  }
  s.Lowpass(6000);
  s.Wrap(kLoop);
  s.Normalize(0.75f);
  return s;
}

Signal ThreatSounds::StrangeGuyKill() {
  Signal s(1.9);
  // The blow.
  s.Add(Tone{.length = 0.6, .freq = 70, .freqEnd = 30, .amp = 0.9f, .attack = 0.001, .decay = 0.16});
  s.Add(Burst{
      .length = 0.25, .amp = 0.8f, .attack = 0.0005, .decay = 0.05, .lowCut = 150, .highCut = 4000, .seed = 1301});
  // The roar: a rough voice in the chest, its pitch rising then falling away, rattled by a fast tremolo.
  for (const double hz : {96.0, 101.0, 192.0, 288.0, 401.0}) {
    s.Add(Tone{.start = 0.05,
               .length = 1.7,
               .freq = hz,
               .freqEnd = hz * 0.7,
               .amp = hz < 150 ? 0.3f : 0.12f,
               .attack = 0.12,
               .decay = 1.4,
               .release = 0.35,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = 29,
               .tremoloDepth = 0.7f,
               .vibratoHz = 6.5,
               .vibratoDepth = 0.04f});
  }
  s.Add(Burst{.start = 0.05,
              .length = 1.6,
              .amp = 0.45f,
              .attack = 0.1,
              .decay = 1.0,
              .release = 0.35,
              .lowCut = 300,
              .highCut = 2200,
              .seed = 1302});
  s.Echo(0.13, 0.3f, 0.35f);
  s.Normalize(0.9f);
  return s;
}

Signal ThreatSounds::GirlKill() {
  Signal s(2.0);
  // A gasp drawn in, then the scream: a child's voice pushed past breaking, its harmonics shrill.
  s.Add(Burst{
      .length = 0.15, .amp = 0.25f, .attack = 0.08, .release = 0.03, .lowCut = 1500, .highCut = 6000, .seed = 1401});
  const double base = 980;
  const float amps[] = {0.4f, 0.22f, 0.12f, 0.06f};
  for (int h = 1; h <= 4; ++h) {
    s.Add(Tone{.start = 0.14,
               .length = 1.75,
               .freq = base * h,
               .freqEnd = base * h * 0.78,
               .amp = amps[h - 1],
               .attack = 0.03,
               .decay = 1.6,
               .release = 0.4,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = 13,
               .tremoloDepth = 0.35f,
               .vibratoHz = 7.5,
               .vibratoDepth = 0.035f});
  }
  s.Add(Burst{.start = 0.14,
              .length = 1.7,
              .amp = 0.3f,
              .attack = 0.03,
              .decay = 1.2,
              .release = 0.4,
              .lowCut = 2500,
              .highCut = 7000,
              .seed = 1402});
  s.Echo(0.19, 0.35f, 0.4f);
  s.Normalize(0.85f);
  return s;
}

Signal ThreatSounds::SkinnyVoice() {
  Signal s(2.6);
  // Far below a man's voice, sliding lower, with a dry rattle; over it, a thin whine that never stops.
  for (const double hz : {41.0, 43.5, 82.0, 123.0, 166.0}) {
    s.Add(Tone{.length = 2.4,
               .freq = hz,
               .freqEnd = hz * 0.8,
               .amp = hz < 60 ? 0.35f : 0.14f,
               .attack = 0.25,
               .decay = 2.0,
               .release = 0.5,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = 17,
               .tremoloDepth = 0.85f,
               .vibratoHz = 3.1,
               .vibratoDepth = 0.05f});
  }
  s.Add(Burst{.length = 2.3,
              .amp = 0.4f,
              .attack = 0.3,
              .decay = 1.6,
              .release = 0.5,
              .lowCut = 120,
              .highCut = 700,
              .seed = 1501});
  s.Add(Tone{.start = 0.4,
             .length = 2.0,
             .freq = 1760,
             .freqEnd = 1661,
             .amp = 0.03f,
             .attack = 0.6,
             .release = 0.8,
             .vibratoHz = 5,
             .vibratoDepth = 0.01f});
  s.Echo(0.31, 0.4f, 0.45f);
  s.FadeOut(0.3);
  s.Normalize(0.85f);
  return s;
}

Signal ThreatSounds::HangedCreak() {
  constexpr double kLoop = 4.0;
  Signal s(kLoop + 1.2);
  // The fibres stick and slip as the swing turns: a buzz of little catches, rising as the rope tightens.
  for (const double at : {0.3, 2.3}) {
    const bool back = at > 1;
    s.Add(Tone{.start = at,
               .length = 0.9,
               .freq = back ? 240.0 : 205.0,
               .freqEnd = back ? 290.0 : 250.0,
               .amp = 0.35f,
               .attack = 0.25,
               .release = 0.35,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = back ? 27.0 : 33.0,
               .tremoloDepth = 0.9f,
               .vibratoHz = 19,
               .vibratoDepth = 0.12f});
    s.Add(Burst{.start = at,
                .length = 0.9,
                .amp = 0.1f,
                .attack = 0.3,
                .release = 0.3,
                .lowCut = 600,
                .highCut = 3000,
                .seed = back ? 1602u : 1601u});
    // The beam above answers, low and wooden.
    s.Add(Tone{.start = at + 0.2,
               .length = 0.6,
               .freq = 92,
               .freqEnd = 86,
               .amp = 0.18f,
               .attack = 0.15,
               .release = 0.3,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = 11,
               .tremoloDepth = 0.6f});
  }
  s.Lowpass(4000);
  s.Wrap(kLoop);
  s.Normalize(0.6f);
  return s;
}

Signal ThreatSounds::GirlWarning() {
  Signal s(6.0);
  // "Kagome, kagome": hummed sweetly, each note a little flatter and slower than it should be.
  const double tune[][2] = {{659.26, 0.45}, {659.26, 0.45}, {587.33, 0.45}, {659.26, 0.45},
                            {659.26, 0.3},  {587.33, 0.3},  {523.25, 0.6},  {493.88, 0.9}};
  double at = 0.05;
  double sag = 1.0;
  for (const auto& note : tune) {
    s.Add(Tone{.start = at,
               .length = note[1] * 0.95,
               .freq = note[0] * sag,
               .freqEnd = note[0] * sag * 0.985,
               .amp = 0.3f,
               .attack = 0.05,
               .release = 0.12,
               .wave = Signal::Wave::Triangle,
               .vibratoHz = 5.5,
               .vibratoDepth = 0.008f});
    at += note[1] / sag;
    sag *= 0.965;
  }
  // A giggle, and then the same giggle an octave and more down, slow, in a throat that is not a child's.
  for (int k = 0; k < 4; ++k) {
    s.Add(Tone{.start = at + 0.2 + 0.12 * k,
               .length = 0.09,
               .freq = 880.0 - 40.0 * k,
               .freqEnd = 760.0 - 40.0 * k,
               .amp = 0.28f,
               .attack = 0.01,
               .release = 0.04,
               .wave = Signal::Wave::Triangle});
  }
  for (int k = 0; k < 4; ++k) {
    s.Add(Tone{.start = at + 0.9 + 0.28 * k,
               .length = 0.24,
               .freq = 210.0 - 14.0 * k,
               .freqEnd = 160.0 - 14.0 * k,
               .amp = 0.4f,
               .attack = 0.02,
               .release = 0.08,
               .wave = Signal::Wave::Triangle,
               .tremoloHz = 23,
               .tremoloDepth = 0.7f});
    s.Add(Burst{.start = at + 0.9 + 0.28 * k,
                .length = 0.22,
                .amp = 0.12f,
                .attack = 0.02,
                .release = 0.08,
                .lowCut = 200,
                .highCut = 1200,
                .seed = 1701u + static_cast<unsigned>(k)});
  }
  s.Lowpass(3500);
  s.Echo(0.23, 0.4f, 0.45f);
  s.FadeOut(0.4);
  s.Normalize(0.7f);
  return s;
}

}  // namespace content
