#pragma once
// Per-runtime audio: the backend in use (headless unless one is installed) and the live sound
// sources, advanced after every Update by the frame's unscaled delta. Voice ids are unique
// within the process.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/util/Event.h"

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

  // Pauses the whole output: every source stands still except those that ignore the pause.
  bool listenerPaused() const { return _listenerPaused; }
  void SetListenerPaused(bool paused);

  // The platform's notice that the audio output configuration changed; the argument says
  // whether the output device itself changed. Backends (and tests) raise it with
  // ReportOutputChanged.
  Event<bool> OutputConfigurationChanged;
  void ReportOutputChanged(bool deviceWasChanged) { OutputConfigurationChanged.Invoke(deviceWasChanged); }

  void Attach(Engine& engine);

 private:
  void Advance(float dt);

  std::unique_ptr<AudioBackend> _backend = std::make_unique<HeadlessAudioBackend>();
  std::vector<AudioSource*> _sources;
  VoiceId _lastVoice = 0;
  bool _listenerPaused = false;
};

}  // namespace engine
