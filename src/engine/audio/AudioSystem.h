#pragma once
// Per-runtime audio: the backend in use (headless unless one is installed) and the live sound
// sources, advanced after every Update by the frame's unscaled delta. Voice ids are unique
// within the process.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class Engine;

class AudioSystem {
 public:
  static AudioSystem& Current();

  AudioBackend& backend() { return *_backend; }
  // Installs a backend (null: headless); voices playing on the old one are not moved.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  VoiceId NextVoice() { return ++_lastVoice; }
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  const std::vector<AudioSource*>& sources() const { return _sources; }

  void Attach(Engine& engine);

 private:
  void Advance(float dt);

  std::unique_ptr<AudioBackend> _backend = std::make_unique<HeadlessAudioBackend>();
  std::vector<AudioSource*> _sources;
  VoiceId _lastVoice = 0;
};

}  // namespace engine
