/*
 * Plays the engine's voices through OpenAL. Open makes a context current, which the other AL calls
 * rely on. Submit then takes the complete list of voices each time: it matches them by id with
 * playing_, finds a buffer and a source for a new one, sets its parameters, and takes back the
 * sources of voices no longer listed. SetPaused shares the started flag with Submit, so a voice
 * that arrives during a pause waits for its end.
 */
#include "platform/OpenALDevice.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "platform/QuietStderr.h"

namespace platform {

namespace {

constexpr std::size_t kMaxSources = 128;
constexpr long kCollectEverySubmits = 300;

// Our world is left-handed with +z forward; OpenAL's is right-handed like GL's.
void SetVector(ALuint source, ALenum what, const engine::Vec3& v) { alSource3f(source, what, v.x, v.y, -v.z); }

// A clip already in the wanted layout is copied without any incomplete last frame. Otherwise each
// frame becomes the mean of its channels: 1000 and 3000 give 2000. More than two channels are
// mixed down even when mono is false.
std::vector<std::int16_t> ToPcm(const engine::AudioClip& clip, bool mono) {
  const int channels = std::max(1, clip.channels);
  const int outChannels = mono || channels > 2 ? 1 : channels;
  const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(channels);
  if (outChannels == channels) {
    return std::vector<std::int16_t>(clip.samples.begin(),
                                     clip.samples.begin() + static_cast<std::ptrdiff_t>(frames * outChannels));
  }
  std::vector<std::int16_t> pcm(frames);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::int16_t* in = &clip.samples[frame * static_cast<std::size_t>(channels)];
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[c];
    pcm[frame] = static_cast<std::int16_t>(sum / channels);
  }
  return pcm;
}

}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::Open(std::string& error) {
  ALCdevice* device = nullptr;
  {
    // The sound libraries print their own complaints when there is no card; one line of ours is enough.
    QuietStderr quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "the sound device refused a playback context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context));
}

std::unique_ptr<engine::AudioDevice> OpenALDevice::OpenOrSilent() {
  std::string error;
  if (auto device = Open(error)) return device;
  engine::Log::Write("No sound (" + error + "); the game plays silently.");
  return std::make_unique<engine::AudioDevice>();
}

OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

// Sources let go of their buffers first, because AL refuses to delete a buffer that is still
// attached. The context has to go before its device is closed.
OpenALDevice::~OpenALDevice() {
  for (const ALuint source : allSources_) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  if (!allSources_.empty()) alDeleteSources(static_cast<ALsizei>(allSources_.size()), allSources_.data());
  for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

ALuint OpenALDevice::SourceOf(std::uint64_t voiceId) const {
  const auto it = playing_.find(voiceId);
  return it == playing_.end() ? 0 : it->second.source;
}

// The key includes mono, so a clip heard both in 2D and in 3D has two buffers: OpenAL places only
// mono sounds in space. Returns 0 when there is nothing to play.
ALuint OpenALDevice::BufferFor(const engine::AudioClipRef& clip, bool mono) {
  const auto key = std::make_pair(clip.get(), mono);
  auto it = buffers_.find(key);
  // A clip freed and another made at the same address must not play the old sound.
  if (it != buffers_.end() && it->second.clip.expired()) {
    alDeleteBuffers(1, &it->second.name);
    buffers_.erase(it);
    it = buffers_.end();
  }
  if (it != buffers_.end()) return it->second.name;
  const std::vector<std::int16_t> pcm = ToPcm(*clip, mono);
  if (pcm.empty() || clip->sampleRate <= 0) return 0;
  const bool stereo = !mono && clip->channels == 2;
  ALuint name = 0;
  alGenBuffers(1, &name);
  alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
  buffers_[key] = {clip, name};
  return name;
}

ALuint OpenALDevice::TakeSource() {
  if (!freeSources_.empty()) {
    const ALuint source = freeSources_.back();
    freeSources_.pop_back();
    return source;
  }
  if (allSources_.size() >= kMaxSources) return 0;
  // Clears any older error, so that the check below speaks for alGenSources alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  allSources_.push_back(source);
  return source;
}

void OpenALDevice::ReturnSource(ALuint source) {
  alSourceStop(source);
  // Detached, so that an idle source does not keep CollectBuffers from deleting the buffer.
  alSourcei(source, AL_BUFFER, 0);
  freeSources_.push_back(source);
}

void OpenALDevice::CollectBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.name);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenALDevice::Submit(const engine::ListenerPose& listener, const std::vector<engine::Voice>& voices) {
  alListener3f(AL_POSITION, listener.position.x, listener.position.y, -listener.position.z);
  const ALfloat orientation[6] = {listener.forward.x, listener.forward.y, -listener.forward.z,
                                  listener.up.x,      listener.up.y,      -listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);

  std::set<std::uint64_t> present;
  for (const engine::Voice& voice : voices) {
    // Left out of present, so a voice that was playing and has lost its samples is stopped below.
    if (!voice.clip || voice.clip->samples.empty()) continue;
    present.insert(voice.id);
    auto it = playing_.find(voice.id);
    if (it == playing_.end()) {
      const ALuint buffer = BufferFor(voice.clip, voice.spatial);
      if (!buffer) continue;
      const ALuint source = TakeSource();
      // The voice has no entry in playing_, so the next Submit tries again, by then with any
      // sources returned at the end of this one.
      if (!source) {
        if (!reportedSourceLimit_) engine::Log::Write("Too many sounds at once; the newest are not played.");
        reportedSourceLimit_ = true;
        continue;
      }
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      it = playing_.emplace(voice.id, Playing{source, false}).first;
    }
    const ALuint source = it->second.source;
    alSourcef(source, AL_GAIN, std::max(0.0f, voice.volume));
    alSourcef(source, AL_PITCH, std::clamp(voice.pitch, 0.01f, 4.0f));
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    if (voice.spatial) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      SetVector(source, AL_POSITION, voice.position);
      // Under the distance model set in Open, gain is reference / distance between the two limits:
      // with a minimum of 2, a voice 8 away plays at a quarter.
      alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, voice.minDistance));
      alSourcef(source, AL_MAX_DISTANCE, std::max(voice.minDistance, voice.maxDistance));
      alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      // Sits on the listener with no rolloff, so neither distance nor direction changes the sound.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Started once only: a clip that has run out stays silent while its voice is still listed, and
    // is not played again.
    if (!it->second.started && !paused_) {
      // A voice may join late (a scene loaded mid-clip, a pause): start where the engine says it is.
      alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, voice.time)));
      alSourcePlay(source);
      it->second.started = true;
    }
  }
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (present.contains(it->first)) {
      ++it;
      continue;
    }
    ReturnSource(it->second.source);
    it = playing_.erase(it);
  }
  // Comes after the sources are returned, so buffers they held can be deleted.
  if (++submits_ % kCollectEverySubmits == 0) CollectBuffers();
}

void OpenALDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [id, playing] : playing_) {
    if (!playing.started) continue;
    if (paused) {
      alSourcePause(playing.source);
    } else {
      ALint state = AL_STOPPED;
      alGetSourcei(playing.source, AL_SOURCE_STATE, &state);
      // A clip that ended before the pause is stopped, not paused; playing it here would start it
      // again from the beginning.
      if (state == AL_PAUSED) alSourcePlay(playing.source);
    }
  }
}

}  // namespace platform
