/*
 * Renders the quiet background sounds from layered tones and noise with fixed seeds, so a rebuilt
 * clip comes out the same. The two looping sounds are drawn one crossfade longer than the loop,
 * and MakeLoop folds that extra tail over the start. The one-shot sounds leave room after their
 * last note for echoes, then fade out. Normalize comes last because the steps before it change the
 * peak.
 */
#include "content/sound/AmbienceSounds.h"

namespace content {

using Tone = Signal::Tone;
using Burst = Signal::Burst;

namespace {
constexpr double kRoomToneLoop = 6;
constexpr double kWindLoop = 12;
constexpr double kCrossfade = 1.5;
}  // namespace

Signal AmbienceSounds::RoomTone() {
  // 7.5 seconds are drawn and MakeLoop keeps 6. Zero attack and release hold the layers at full
  // level to both ends, so only the crossfade shapes the seam.
  const double length = kRoomToneLoop + kCrossfade;
  Signal s(length);
  s.Add(Burst{.length = length, .amp = 0.6f, .attack = 0, .release = 0, .highCut = 250, .seed = 801});
  // The air of the rooms: what still reaches the ear through a phone's small speaker.
  s.Add(Burst{.length = length, .amp = 0.12f, .attack = 0, .release = 0, .lowCut = 300, .highCut = 2500, .seed = 802});
  s.Add(Tone{.length = length, .freq = 100, .amp = 0.03f, .attack = 0, .release = 0});
  s.Add(Tone{
      .length = length, .freq = 300, .amp = 0.012f, .attack = 0, .release = 0, .tremoloHz = 0.3, .tremoloDepth = 0.5f});
  s.MakeLoop(kCrossfade);
  s.Normalize(0.5f);
  return s;
}

Signal AmbienceSounds::Wind() {
  const double length = kWindLoop + kCrossfade;
  Signal gusts(length);
  gusts.Add(
      Burst{.length = length, .amp = 0.6f, .attack = 0, .release = 0, .lowCut = 250, .highCut = 1200, .seed = 811});
  // Swell scales a whole buffer, hence one buffer per noise layer. Over the 12-second loop this
  // swell makes 2 full cycles and the other one 3, so the gusts stand at the same point on both
  // sides of the fold.
  gusts.Swell(1.0 / 6.0, 0.85f);
  Signal high(length);
  high.Add(
      Burst{.length = length, .amp = 0.3f, .attack = 0, .release = 0, .lowCut = 900, .highCut = 3500, .seed = 812});
  high.Swell(1.0 / 4.0, 0.95f, 0.3);
  Signal s(length);
  s.Mix(gusts).Mix(high);
  // A frame that does not quite close.
  s.Add(Tone{.start = 2,
             .length = 6,
             .freq = 880,
             .freqEnd = 820,
             .amp = 0.025f,
             .attack = 2,
             .release = 2.5,
             .tremoloHz = 0.7,
             .tremoloDepth = 0.6f,
             .vibratoHz = 0.4,
             .vibratoDepth = 0.01f});
  // The tone above sounds from 2 to 8 seconds, clear of the first and last 1.5 seconds that are
  // blended here.
  s.MakeLoop(kCrossfade);
  s.Normalize(0.5f);
  return s;
}

Signal AmbienceSounds::Creak(int variant) {
  // Any variant but 0 gets the lower pitch: 210 Hz becomes 168, and the tremolo slows with it from
  // 28 to 22.4 Hz.
  const double pitch = variant == 0 ? 1.0 : 0.8;
  Signal s(1.6);
  s.Add(Tone{.length = 0.9,
             .freq = 210 * pitch,
             .freqEnd = 150 * pitch,
             .amp = 0.4f,
             .attack = 0.08,
             .release = 0.2,
             .wave = Signal::Wave::Triangle,
             .tremoloHz = 28 * pitch,
             .tremoloDepth = 0.8f,
             .vibratoHz = 17,
             .vibratoDepth = 0.12f});
  s.Add(Tone{.start = 0.15,
             .length = 0.5,
             .freq = 620 * pitch,
             .freqEnd = 540 * pitch,
             .amp = 0.1f,
             .attack = 0.05,
             .release = 0.2,
             .wave = Signal::Wave::Triangle,
             .tremoloHz = 28 * pitch,
             .tremoloDepth = 0.9f});
  s.Lowpass(3000);
  // Heard from rooms away.
  s.Echo(0.13, 0.35f, 0.5f);
  s.FadeOut(0.3);
  s.Normalize(0.7f);
  return s;
}

Signal AmbienceSounds::Drip() {
  Signal s(1.4);
  s.Add(Tone{.length = 0.07, .freq = 1300, .freqEnd = 2300, .amp = 0.6f, .attack = 0.001, .decay = 0.02});
  s.Add(Tone{
      .start = 0.45, .length = 0.06, .freq = 1450, .freqEnd = 2500, .amp = 0.35f, .attack = 0.001, .decay = 0.015});
  s.Echo(0.11, 0.45f, 0.6f);
  s.FadeOut(0.4);
  s.Normalize(0.6f);
  return s;
}

Signal AmbienceSounds::DistantKnock() {
  Signal s(2.0);
  for (const double at : {0.0, 0.38, 0.66}) {
    s.Add(Tone{.start = at, .length = 0.15, .freq = 110, .freqEnd = 80, .amp = 0.6f, .attack = 0.001, .decay = 0.04});
    // Seeding from the start time gives each knock its own noise.
    s.Add(Burst{.start = at,
                .length = 0.05,
                .amp = 0.5f,
                .attack = 0.0005,
                .decay = 0.012,
                .lowCut = 300,
                .highCut = 1800,
                .seed = 821u + static_cast<unsigned>(at * 100)});
  }
  s.Lowpass(1800);
  s.Echo(0.21, 0.4f, 0.55f);
  s.FadeOut(0.4);
  s.Normalize(0.7f);
  return s;
}

}  // namespace content
