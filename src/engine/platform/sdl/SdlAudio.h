#pragma once
// The SDL2_mixer sound backend: each voice plays on a mixer channel (the clip's file decoded by
// SDL2_mixer once per clip, WAV or Ogg Vorbis), with the voice's gain as the channel volume,
// paused and halted with it. Positions and ends still come from the clock (AudioSystem.h);
// a voice started part-way plays from the start of its clip, and pitch is not applied (the
// mixer has no resampling per channel). Clips made in memory, or voices beyond the channels,
// stay silent.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device (SDL's audio subsystem and SDL2_mixer), or null with the reason; the
  // sound library's own complaints while it probes (ALSA's, on a machine without a sound card)
  // are kept off stderr.
  static std::unique_ptr<SdlAudioBackend> Create(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl"; }
  void Start(VoiceId voice, const AudioClip& clip, float offset, bool loop, float volume, float pitch) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;

  // The channel a voice plays on, or -1.
  int ChannelOf(VoiceId voice) const;

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);

  std::unordered_map<VoiceId, int> _channels;
  // Decoded clips, keyed by the clip's file bytes (shared by every load of one clip).
  std::unordered_map<const std::string*, std::pair<std::weak_ptr<const std::string>, Mix_Chunk*>> _chunks;
};

}  // namespace engine
