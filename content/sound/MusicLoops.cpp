#include "content/sound/MusicLoops.h"

#include <cmath>

namespace content {

namespace {

using Tone = Signal::Tone;
using Burst = Signal::Burst;

// The nearest rate that repeats a whole number of times per loop.
double Fit(double hz, double loopSeconds) { return std::round(hz * loopSeconds) / loopSeconds; }

// A tone held for the whole loop.
Tone Held(double hz, float amp, double loopSeconds) {
  return Tone{.length = loopSeconds, .freq = Fit(hz, loopSeconds), .amp = amp, .attack = 0, .decay = 0, .release = 0};
}

// A wind of filtered noise, rendered past the loop and cross-faded into its own start.
Signal Wind(double loopSeconds, double lowCut, double highCut, float amp, std::uint32_t seed) {
  constexpr double kFold = 2;
  Signal wind(loopSeconds + kFold);
  wind.Add(Burst{.length = loopSeconds + kFold,
                 .amp = amp,
                 .attack = 0,
                 .release = 0,
                 .lowCut = lowCut,
                 .highCut = highCut,
                 .seed = seed});
  wind.Swell(1 / (loopSeconds + kFold) * 3, 0.7f);
  wind.MakeLoop(kFold);
  return wind;
}

// A struck bell: inharmonic partials that fade at their own rates.
void Bell(Signal& s, double at, double hz, float amp) {
  const double ratios[] = {1.0, 2.0, 2.76, 5.4};
  const float amps[] = {1.0f, 0.5f, 0.35f, 0.15f};
  const double decays[] = {2.0, 1.3, 0.8, 0.4};
  for (int i = 0; i < 4; ++i) {
    s.Add(Tone{.start = at,
               .length = 5,
               .freq = hz * ratios[i],
               .amp = amp * amps[i],
               .attack = 0.002,
               .decay = decays[i],
               .release = 0.5});
  }
}

}  // namespace

Signal MusicLoops::Title() {
  const double L = kTitleSeconds;
  Signal s(L + 5);  // room for the bells' tails, wrapped below
  Tone a = Held(55, 0.22f, L);
  a.tremoloHz = Fit(0.07, L);
  a.tremoloDepth = 0.4f;
  s.Add(a);
  s.Add(Held(55.25, 0.16f, L));  // a quarter hertz off: the drone beats slowly
  Tone fifth = Held(82.5, 0.1f, L);
  fifth.tremoloHz = 1 / L * 2;
  fifth.tremoloDepth = 0.6f;
  s.Add(fifth);
  s.Add(Held(110.0625, 0.06f, L));
  // A pad of A minor with a ninth and a flat sixth, each note breathing in its own time.
  const double pad[] = {174.61, 246.94, 261.63, 329.63};
  for (int i = 0; i < 4; ++i) {
    Tone note = Held(pad[i], 0.035f, L);
    note.tremoloHz = (i + 1) / L;
    note.tremoloDepth = 1;
    note.tremoloPhase = 0.23 * i;
    s.Add(note);
  }
  Bell(s, 3.0, 196.0, 0.05f);
  Bell(s, 10.5, 185.0, 0.04f);
  s.Lowpass(3000);
  s.Wrap(L);
  s.Mix(Wind(L, 200, 900, 0.12f, 61));
  s.Normalize(0.5f);
  return s;
}

Signal MusicLoops::Ending() {
  const double L = kEndingSeconds;
  Signal s(L + 6);
  s.Add(Held(73.4375, 0.2f, L));
  s.Add(Held(73.6875, 0.14f, L));
  const double pad[] = {174.61, 220.0, 261.63};
  for (int i = 0; i < 3; ++i) {
    Tone note = Held(pad[i], 0.04f, L);
    note.tremoloHz = 1 / L;
    note.tremoloDepth = 0.8f;
    note.tremoloPhase = 0.3 * i;
    s.Add(note);
  }
  Signal melody(L + 6);
  const double line[] = {587.33, 523.25, 440.0, 349.23};
  for (int i = 0; i < 4; ++i) {
    melody.Add(Tone{.start = 1 + 4.0 * i,
                    .length = 3.5,
                    .freq = line[i],
                    .amp = 0.12f,
                    .attack = 0.08,
                    .decay = 1.2,
                    .release = 0.6,
                    .wave = Signal::Wave::Triangle});
  }
  melody.Lowpass(1800).Echo(0.45, 0.45f, 0.7f);
  s.Mix(melody);
  s.Wrap(L);
  s.Mix(Wind(L, 300, 1200, 0.05f, 71));
  s.Normalize(0.5f);
  return s;
}

Signal MusicLoops::Chase() {
  const double L = kChaseSeconds;
  constexpr double kBeat = 0.5;
  Signal s(L + 1);
  for (int beat = 0; beat < static_cast<int>(L / kBeat); ++beat) {
    const double at = beat * kBeat;
    const float accent = beat % 4 == 0 ? 0.75f : 0.5f;
    s.Add(Tone{.start = at, .length = 0.3, .freq = 55, .freqEnd = 40, .amp = accent, .attack = 0.002, .decay = 0.12});
    s.Add(Burst{.start = at + kBeat / 2,
                .length = 0.04,
                .amp = 0.08f,
                .attack = 0.001,
                .decay = 0.01,
                .lowCut = 4000,
                .seed = 81u + static_cast<unsigned>(beat)});
  }
  // A low second played as a string tremolo.
  for (double hz : {55.0, 58.25}) {
    Tone string = Held(hz, 0.12f, L);
    string.wave = Signal::Wave::Triangle;
    string.tremoloHz = 8;
    string.tremoloDepth = 0.8f;
    s.Add(string);
  }
  for (double hz : {880.0, 932.25}) {
    Tone high = Held(hz, 0.03f, L);
    high.tremoloHz = 6;
    high.tremoloDepth = 0.9f;
    s.Add(high);
  }
  s.Lowpass(4000);
  s.Wrap(L);
  s.Normalize(0.6f);
  return s;
}

}  // namespace content
