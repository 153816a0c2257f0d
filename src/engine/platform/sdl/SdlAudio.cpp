#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// ALSA, which SDL's "alsa" driver loads, writes its errors straight to stderr: without a sound
// card, opening the device prints eight lines of them. While the device is probed ALSA's error
// handler is a silent one (the reason still comes back through SDL), then ALSA's own again. The
// library is the one SDL loads (one soname, one instance); without it there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsaProbe {
 public:
  QuietAlsaProbe() {
    _alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (_alsa) _setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(_alsa, "snd_lib_error_set_handler"));
    if (_setHandler) _setHandler(&SilentAlsaError);
  }
  ~QuietAlsaProbe() {
    if (_setHandler) _setHandler(nullptr);  // ALSA's default handler
    if (_alsa) dlclose(_alsa);
  }
  QuietAlsaProbe(const QuietAlsaProbe&) = delete;
  QuietAlsaProbe& operator=(const QuietAlsaProbe&) = delete;

 private:
  void* _alsa = nullptr;
  AlsaSetErrorHandler _setHandler = nullptr;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string& error) {
  QuietAlsaProbe quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : _chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  const auto& bytes = clip.bytes();
  if (!bytes || bytes->empty()) return nullptr;
  for (auto it = _chunks.begin(); it != _chunks.end();) {
    if (it->second.first.expired()) {
      Mix_FreeChunk(it->second.second);
      it = _chunks.erase(it);
    } else {
      ++it;
    }
  }
  if (auto it = _chunks.find(bytes.get()); it != _chunks.end()) return it->second.second;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("[Audio] clip not decoded for playback (" + clip.name() + "): " + Mix_GetError());
    return nullptr;
  }
  _chunks.emplace(bytes.get(), std::make_pair(std::weak_ptr<const std::string>(bytes), chunk));
  return chunk;
}

void SdlAudioBackend::Start(VoiceId voice, const AudioClip& clip, float /*offset*/, bool loop, float volume,
                            float /*pitch*/) {
  Stop(voice);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this voice stays silent
  // A channel reused from a finished voice belongs to this one now.
  std::erase_if(_channels, [channel](const auto& e) { return e.second == channel; });
  _channels[voice] = channel;
  SetVolume(voice, volume);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = _channels.find(voice);
  if (it == _channels.end()) return;
  Mix_HaltChannel(it->second);
  _channels.erase(it);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = _channels.find(voice);
  return it == _channels.end() ? -1 : it->second;
}

}  // namespace engine
