/*
 * Turns the scene's audio sources into one flat list of voices per frame and gives it to the
 * device with the listener's pose. Each source is advanced before it is read, so a clip that ran
 * out this frame yields no voice. Without a device the list is still built and playback still
 * moves on.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : sources_(scene.Live<AudioSource>()), listeners_(scene.Live<AudioListener>()) {}

void AudioSystem::PostUpdate(Scene& scene, float dt) {
  voices_.clear();
  sources_.ForEach([&](AudioSource& source) {
    source.Advance(dt);
    // Most of the scene's sources stand silent; their places are not worked out.
    if (!source.IsPlaying() && source.OneShots().empty()) return;
    // The blend acts as a switch here: 0.5 stays flat, 0.6 is positioned.
    const bool spatial = source.spatialBlend > 0.5f;
    const Vec3 position = source.Object().Position();
    // One-shots share the source's pitch, place and distances with its main clip.
    auto voice = [&](std::uint64_t id, const AudioClipRef& clip, double time, float volume, bool loop) {
      voices_.push_back(
          {id, clip, time, volume, source.pitch, loop, spatial, position, source.minDistance, source.maxDistance});
    };
    if (source.IsPlaying()) voice(source.PlayId(), source.clip, source.PlaybackTime(), source.volume, source.loop);
    for (const auto& shot : source.OneShots())
      voice(shot.id, shot.clip, shot.time, source.volume * shot.volumeScale, false);
  });
  // Without a listener the default pose stands: the origin, facing +Z.
  ListenerPose pose;
  if (AudioListener* listener = listeners_.First()) {
    const SceneObject& object = listener->Object();
    pose = {object.Position(), object.Forward(), object.Up()};
  }
  if (AudioDevice* device = scene.GetRuntime().FindService<AudioDevice>()) {
    // Silent while the game is paused or out of sight; playback goes on from where it stood.
    device->SetPaused(Time::timeScale() <= 0 || !scene.GetRuntime().Service<Input>().Focused());
    device->Submit(pose, voices_);
  }
}

}  // namespace engine
