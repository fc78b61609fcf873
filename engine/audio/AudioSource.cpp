/*
 * Keeps the playback state of one main clip and a list of overlapping one-shots. Play and
 * PlayOneShot start them, Advance moves them on by the frame time and drops what has ended, and
 * the audio system then reads what is left.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::uint64_t NextPlayId() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void AudioSource::Awake() { GetScene().System<AudioSystem>(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  oneShots_.clear();
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  // A fresh id makes a restart of the same clip count as a new playback.
  playId_ = NextPlayId();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipRef shot, float volumeScale) {
  if (!shot || !IsActiveAndEnabled()) return;
  oneShots_.push_back({std::move(shot), volumeScale, 0.0, NextPlayId()});
}

void AudioSource::Advance(double seconds) {
  const double step = seconds * std::max(0.0f, pitch);
  if (playing_ && !paused_ && clip) {
    time_ += step;
    const double length = clip->Length();
    if (time_ >= length) {
      // A clip of length 0 must not loop: subtracting 0 would never end the loop below.
      if (loop && length > 0) {
        while (time_ >= length) time_ -= length;
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  // Pausing holds only the main clip; one-shots run on.
  for (OneShot& shot : oneShots_) shot.time += step;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.time >= shot.clip->Length(); });
}

}  // namespace engine
