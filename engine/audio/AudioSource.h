#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a clip, in 2D (UI, music) or positioned at its object (footsteps, threats).
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays the clip from its start whenever the source is switched on
  float spatialBlend = 0;    // 0 heard alike everywhere, 1 positioned in the world
  float minDistance = 1;
  float maxDistance = 30;
  // What a caption says while this plays (「足音」), empty for sounds that carry no meaning.
  std::string caption;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_ && !paused_; }
  double PlaybackTime() const { return time_; }
  // Plays a clip once over whatever is playing, at volumeScale of the source's volume.
  void PlayOneShot(AudioClipRef shot, float volumeScale = 1);

  // The audio system's: advances playback, ends a clip that ran out.
  void Advance(double seconds);
  std::uint64_t PlayId() const { return playId_; }
  struct OneShot {
    AudioClipRef clip;
    float volumeScale;
    double time;
    std::uint64_t id;
  };
  const std::vector<OneShot>& OneShots() const { return oneShots_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  std::uint64_t playId_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
