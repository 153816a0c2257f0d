/*
 * Keeps the list of registered sources and moves them on once a frame from an Update hook, walking
 * a copy of the list so that sources may register or unregister during the walk.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

AudioSystem& AudioSystem::Current() { return RuntimeLocal<AudioSystem>::Get(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(_sources, source); }

void AudioSystem::SetListenerPaused(bool paused) {
  if (paused == _listenerPaused) return;
  // Set before the walk, because each source reads this flag back through Held.
  _listenerPaused = paused;
  const auto sources = _sources;
  for (AudioSource* s : sources) {
    // A source unregistered by an earlier call may be gone, so the live list is checked before the
    // copied pointer is used.
    if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->ApplyListenerPause();
  }
}

void AudioSystem::Attach(Engine& engine) {
  Engine* e = &engine;
  engine.AddFrameHook(FramePhase::Update, [this, e] { Advance(e->GetClock().unscaledDeltaTime()); });
}

void AudioSystem::Advance(float dt) {
  const auto sources = _sources;
  for (AudioSource* s : sources) {
    if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) continue;
    s->Advance(dt);
    // Runs after Advance, so voices that have just ended get no volume update.
    s->SyncVolume();
  }
}

}  // namespace engine
