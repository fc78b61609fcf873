/*
 * Draws each sound of play into a buffer of fixed length: tones give the body, noise bursts the
 * grit, and some sounds get an echo or a filter. Normalize is the last step in every one, so the
 * amplitudes before it are only relative and its argument sets the final peak. Random timing,
 * pitch and level come from a local Noise with a fixed seed, so adding or reordering draws changes
 * the ones that follow.
 */
#include "content/sound/GameSounds.h"

#include <cmath>

#include "content/sound/Noise.h"

namespace content {

using Tone = Signal::Tone;
using Burst = Signal::Burst;

Signal GameSounds::Footstep(int variant) {
  const double pitch = variant == 0 ? 1.0 : 1.14;
  // Three seeds in a row are used, so variants 0 and 1 take 101 to 103 and 108 to 110 and share no
  // noise.
  const auto seed = static_cast<std::uint32_t>(101 + 7 * variant);
  Signal s(0.3);
  // The heel's knock on the boards, and above it the click and scuff of a hard sole: the part a phone's
  // small speaker still gives.
  s.Add(Tone{.length = 0.12, .freq = 140 * pitch, .freqEnd = 90 * pitch, .amp = 0.5f, .attack = 0.001, .decay = 0.03});
  s.Add(Tone{.length = 0.08, .freq = 420 * pitch, .freqEnd = 300 * pitch, .amp = 0.3f, .attack = 0.001, .decay = 0.02});
  s.Add(Burst{
      .length = 0.08, .amp = 0.9f, .attack = 0.0005, .decay = 0.02, .lowCut = 700, .highCut = 4000, .seed = seed});
  s.Add(Burst{.start = 0.02,
              .length = 0.14,
              .amp = 0.5f,
              .attack = 0.01,
              .decay = 0.04,
              .lowCut = 500,
              .highCut = 3000,
              .seed = seed + 1});
  s.Add(Burst{.start = 0.03,
              .length = 0.06,
              .amp = 0.2f,
              .attack = 0.004,
              .decay = 0.02,
              .lowCut = 1500,
              .highCut = 6000,
              .seed = seed + 2});
  // The corridor answers.
  s.Echo(0.07, 0.25f, 0.3f);
  s.Normalize(0.9f);
  return s;
}

Signal GameSounds::Wade(int variant) {
  const auto seed = static_cast<std::uint32_t>(201 + 13 * variant);
  Signal s(0.7);
  s.Add(Burst{.length = 0.6,
              .amp = 0.6f,
              .attack = 0.08,
              .decay = 0.18,
              .release = 0.1,
              .lowCut = 150,
              .highCut = 1200,
              .seed = seed});
  Noise bubbles(seed + 1);
  // The latest bubble starts at 0.4 seconds and ends at 0.46, inside the buffer. Its pitch rises
  // by a factor of 1.6, say from 250 to 400 Hz.
  for (int i = 0; i < 6; ++i) {
    const double at = bubbles.Range(0.05f, 0.4f);
    const double hz = bubbles.Range(250, 700);
    s.Add(Tone{
        .start = at, .length = 0.06, .freq = hz, .freqEnd = hz * 1.6, .amp = 0.12f, .attack = 0.002, .decay = 0.02});
  }
  s.Normalize(0.6f);
  return s;
}

Signal GameSounds::Chime() {
  Signal s(2.4);
  // The three tables run in parallel, one entry per partial, and the loop bound of 4 below must
  // match their length. Higher partials fade sooner: the decay falls from 1.2 to 0.25 seconds.
  const double ratios[] = {1.0, 2.0, 2.76, 5.4};
  const float amps[] = {1.0f, 0.5f, 0.35f, 0.15f};
  const double decays[] = {1.2, 0.8, 0.5, 0.25};
  const double notes[][2] = {{0.0, 659.26}, {0.18, 987.77}};
  for (const auto& note : notes) {
    for (int i = 0; i < 4; ++i) {
      s.Add(Tone{.start = note[0],
                 .length = 2.0,
                 .freq = note[1] * ratios[i],
                 .amp = 0.25f * amps[i],
                 .attack = 0.002,
                 .decay = decays[i],
                 .release = 0.3});
    }
  }
  s.Echo(0.25, 0.3f, 0.4f);
  s.Normalize(0.6f);
  return s;
}

Signal GameSounds::Scare() {
  Signal s(1.8);
  s.Add(Tone{.length = 1.6, .freq = 70, .freqEnd = 35, .amp = 0.8f, .attack = 0.002, .decay = 0.5, .release = 0.3});
  s.Add(Burst{.length = 1.2,
              .amp = 0.6f,
              .attack = 0.005,
              .decay = 0.35,
              .release = 0.2,
              .lowCut = 300,
              .highCut = 6000,
              .seed = 301});
  // The vibrato starts at the same phase in all four tones, so the cluster wavers as one, its
  // lowest note between about 407 and 424 Hz.
  for (double hz : {415.3, 466.16, 622.25, 924.0}) {
    s.Add(Tone{.length = 1.6,
               .freq = hz,
               .amp = 0.2f,
               .attack = 0.01,
               .decay = 0.6,
               .release = 0.3,
               .wave = Signal::Wave::Triangle,
               .vibratoHz = 11,
               .vibratoDepth = 0.02f});
  }
  s.Normalize(0.9f);
  return s;
}

Signal GameSounds::Heartbeat() {
  // The buffer's length is the period of the beat: 60 / 0.9 is about 67 a minute. The second thump
  // ends at 0.5 seconds, so the loop's seam falls in near silence.
  Signal s(0.9);
  s.Add(Tone{.length = 0.25, .freq = 58, .freqEnd = 42, .amp = 0.9f, .attack = 0.004, .decay = 0.07});
  s.Add(Tone{.length = 0.1, .freq = 90, .amp = 0.3f, .attack = 0.002, .decay = 0.03});
  s.Add(Tone{.start = 0.28, .length = 0.22, .freq = 52, .freqEnd = 40, .amp = 0.7f, .attack = 0.004, .decay = 0.06});
  s.Lowpass(200);
  s.Normalize(0.8f);
  return s;
}

Signal GameSounds::DoorCrack() {
  Signal s(1.2);
  s.Add(Tone{.length = 0.6,
             .freq = 180,
             .freqEnd = 140,
             .amp = 0.3f,
             .attack = 0.05,
             .release = 0.1,
             .wave = Signal::Wave::Triangle,
             .tremoloHz = 37,
             .tremoloDepth = 0.7f,
             .vibratoHz = 23,
             .vibratoDepth = 0.15f});
  s.Add(
      Burst{.start = 0.55, .length = 0.08, .amp = 1.0f, .attack = 0.0005, .decay = 0.015, .lowCut = 500, .seed = 401});
  Noise splinters(402);
  // Braced initialisers are evaluated in the order written, so each splinter draws its start
  // before its level. The latest can start at 0.9 seconds and end at 0.93.
  for (int i = 0; i < 5; ++i) {
    s.Add(Burst{.start = 0.6 + splinters.Range(0, 0.3f),
                .length = 0.03,
                .amp = splinters.Range(0.2f, 0.5f),
                .attack = 0.0005,
                .decay = 0.008,
                .lowCut = 1000,
                .highCut = 7000,
                .seed = 403u + static_cast<unsigned>(i)});
  }
  s.Add(Tone{.start = 0.55, .length = 0.2, .freq = 220, .freqEnd = 150, .amp = 0.4f, .attack = 0.001, .decay = 0.05});
  s.Lowpass(6000);
  s.Normalize(0.85f);
  return s;
}

Signal GameSounds::Whisper() {
  Signal s(2.4);
  Noise speech(501);
  // A running cursor: each syllable moves it on by its own length plus a gap. With the longest
  // draws the seven would need 0.05 + 7 * 0.44 = 3.13 seconds; Add cuts what falls past 2.4, and
  // the fade-out softens such a cut.
  double at = 0.05;
  for (int i = 0; i < 7; ++i) {
    const double length = speech.Range(0.12f, 0.3f);
    s.Add(Burst{.start = at,
                .length = length,
                .amp = speech.Range(0.3f, 0.5f),
                .attack = 0.03,
                .release = 0.05,
                .lowCut = 1500,
                .highCut = 6000,
                .seed = 502u + static_cast<unsigned>(i)});
    // Syllables 1 and 4 end in a higher hiss. It starts where the syllable stops and does not move
    // the cursor, so the next syllable may overlap it.
    if (i % 3 == 1) {
      s.Add(Burst{.start = at + length,
                  .length = 0.08,
                  .amp = 0.25f,
                  .attack = 0.01,
                  .release = 0.03,
                  .lowCut = 4000,
                  .seed = 520u + static_cast<unsigned>(i)});
    }
    at += length + speech.Range(0.04f, 0.14f);
  }
  s.Echo(0.17, 0.4f, 0.5f);
  s.FadeOut(0.2);
  s.Normalize(0.6f);
  return s;
}

Signal GameSounds::HudaSE() {
  Signal s(0.8);
  s.Add(Burst{.length = 0.6,
              .amp = 0.25f,
              .attack = 0.1,
              .decay = 0.4,
              .release = 0.1,
              .lowCut = 2000,
              .highCut = 6000,
              .seed = 601});
  Noise fibres(602);
  constexpr int kFibres = 60;
  // The exponent below 1 shrinks the gaps: before the jitter, the first is about 40 ms and the
  // last about 8. The last fibre starts before 0.7 seconds and ends by 0.72, inside the 0.8-second
  // buffer.
  for (int k = 0; k < kFibres; ++k) {
    // Fibres give way faster and faster as the tear runs.
    const double at = 0.7 * std::pow(static_cast<double>(k) / kFibres, 0.7) + fibres.Range(0, 0.006f);
    s.Add(Burst{.start = at,
                .length = fibres.Range(0.008f, 0.02f),
                .amp = fibres.Range(0.3f, 0.7f),
                .attack = 0.0005,
                .decay = 0.004,
                .release = 0.002,
                .lowCut = 1000,
                .highCut = 7000,
                .seed = 603u + static_cast<unsigned>(k)});
  }
  s.Normalize(0.7f);
  return s;
}

Signal GameSounds::MapPage() {
  Signal s(0.3);
  s.Add(Burst{.length = 0.22,
              .amp = 0.6f,
              .attack = 0.05,
              .decay = 0.06,
              .release = 0.05,
              .lowCut = 1500,
              .highCut = 8000,
              .seed = 701});
  // The thump overlaps the last 0.05 seconds of the rustle, so the two join without a gap.
  s.Add(Tone{.start = 0.17, .length = 0.1, .freq = 140, .freqEnd = 100, .amp = 0.3f, .attack = 0.002, .decay = 0.03});
  s.Normalize(0.55f);
  return s;
}

}  // namespace content
