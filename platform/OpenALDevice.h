#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace platform {

// The sound card through OpenAL Soft: one AL source per playing voice, each clip uploaded once.
// 2D voices play as they are; 3D voices are placed in the world around the listener.
class OpenALDevice : public engine::AudioDevice {
 public:
  // The default output, or nothing with the reason in error.
  static std::unique_ptr<OpenALDevice> Open(std::string& error);
  // The default output, or, with no sound card, the silent device after one log line.
  static std::unique_ptr<engine::AudioDevice> OpenOrSilent();
  ~OpenALDevice() override;
  OpenALDevice(const OpenALDevice&) = delete;
  OpenALDevice& operator=(const OpenALDevice&) = delete;

  void Submit(const engine::ListenerPose& listener, const std::vector<engine::Voice>& voices) override;
  void SetPaused(bool paused) override;
  bool IsReal() const override { return true; }

  std::size_t PlayingCount() const { return playing_.size(); }
  std::size_t BufferCount() const { return buffers_.size(); }
  // The AL source of a voice, or 0 (for tests and diagnostics).
  ALuint SourceOf(std::uint64_t voiceId) const;

 private:
  OpenALDevice(ALCdevice* device, ALCcontext* context);
  ALuint BufferFor(const engine::AudioClipRef& clip, bool mono);
  ALuint TakeSource();
  void ReturnSource(ALuint source);
  void CollectBuffers();

  struct Playing {
    ALuint source = 0;
    bool started = false;
  };
  struct Buffer {
    std::weak_ptr<const engine::AudioClip> clip;
    ALuint name = 0;
  };

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<std::uint64_t, Playing> playing_;
  std::map<std::pair<const engine::AudioClip*, bool>, Buffer> buffers_;
  std::vector<ALuint> freeSources_;
  std::vector<ALuint> allSources_;
  bool paused_ = false;
  bool reportedSourceLimit_ = false;
  long submits_ = 0;
};

}  // namespace platform
