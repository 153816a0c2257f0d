#pragma once
// Where sound goes. The audio system (AudioSystem.h) keeps every voice's state by the clock
// (position, end, loops) in every backend, so playback is the same with or without sound; a
// backend only makes it audible. The headless backend plays nothing; the SDL2_mixer backend
// (platform/sdl) plays each voice on a mixer channel.

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // A voice starts at `offset` seconds into the clip; volume is the final linear gain.
  virtual void Start(VoiceId /*voice*/, const AudioClip& /*clip*/, float /*offset*/, bool /*loop*/,
                     float /*volume*/, float /*pitch*/) {}
  virtual void SetVolume(VoiceId /*voice*/, float /*volume*/) {}
  virtual void SetPaused(VoiceId /*voice*/, bool /*paused*/) {}
  virtual void Stop(VoiceId /*voice*/) {}
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "headless"; }
};

}  // namespace engine
