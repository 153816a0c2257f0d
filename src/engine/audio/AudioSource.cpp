/*
 * Plays one main voice and a list of one-shots through the audio backend, and works out here, from
 * elapsed time, when each voice has ended. Play and PlayOneShot register the source with the audio
 * system, whose frame step then calls Advance and SyncVolume. Two caches hold back repeated
 * backend calls: _heldInBackend for the pause state shared by the voices, sentVolume for each
 * voice's gain. Code that starts a voice must therefore bring both in line with it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::Awake() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() {
  StopAll();
  // The system holds a raw pointer, so it has to drop it before this object goes away.
  if (_registered) AudioSystem::Current().Unregister(this);
  _registered = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  EndMain();
  _clip = std::move(clip);
  _time = 0.0f;
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  _ignoreListenerPause = ignore;
  ApplyListenerPause();
}

bool AudioSource::Held() const {
  return _paused || (!_ignoreListenerPause && AudioSystem::Current().listenerPaused());
}

void AudioSource::ApplyListenerPause() {
  const bool held = Held();
  // One flag stands for the main voice and the one-shots alike, so they must be paused and resumed
  // together.
  if (held == _heldInBackend) return;
  _heldInBackend = held;
  auto& backend = AudioSystem::Current().backend();
  if (_playing) backend.SetPaused(_main.id, held);
  for (const Voice& v : _oneShots) backend.SetPaused(v.id, held);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  SyncVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  SyncVolume();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  _group = std::move(group);
  SyncVolume();
}

float AudioSource::EffectiveVolume() const {
  if (_mute) return 0.0f;
  return _volume * (_group ? _group->Gain() : 1.0f);
}

void AudioSource::SetTime(float seconds) {
  const float length = _clip ? _clip->length() : 0.0f;
  // Without a clip the length is 0, so the position becomes 0.
  _time = std::clamp(seconds, 0.0f, length);
  if (_playing && _clip) {
    auto& backend = AudioSystem::Current().backend();
    backend.Stop(_main.id);
    _main.id = AudioSystem::Current().NextVoice();
    _main.time = _time;
    _main.sentVolume = EffectiveVolume();
    backend.Start(_main.id, *_clip, _time, _loop, _main.sentVolume, _pitch);
    // The voice is new, but _heldInBackend may already be true from the old one;
    // ApplyListenerPause would then return early, so the pause is sent directly.
    if (Held()) backend.SetPaused(_main.id, true);
  }
}

bool AudioSource::isPlaying() const {
  if (_paused) return false;
  return _playing || !_oneShots.empty();
}

void AudioSource::Play() {
  if (!_clip || !isActiveAndEnabled()) return;
  EndMain();
  auto& system = AudioSystem::Current();
  if (!_registered) {
    system.Register(this);
    _registered = true;
  }
  // SetTime can leave the position exactly at the end, where the voice would end on the next
  // advance.
  if (_time >= _clip->length()) _time = 0.0f;
  _main = Voice{system.NextVoice(), _clip, _time, 1.0f, EffectiveVolume()};
  _playing = true;
  _paused = false;
  system.backend().Start(_main.id, *_clip, _time, _loop, _main.sentVolume, _pitch);
  // Play lifts the source's own pause, so the one-shots are resumed and the flag is set to match;
  // ApplyListenerPause then pauses them and the new voice again if the listener is paused.
  _heldInBackend = false;
  for (const Voice& v : _oneShots) system.backend().SetPaused(v.id, false);
  ApplyListenerPause();
}

void AudioSource::Stop() {
  StopAll();
  _time = 0.0f;
}

void AudioSource::Pause() {
  if (_paused || (!_playing && _oneShots.empty())) return;
  _paused = true;
  ApplyListenerPause();
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  ApplyListenerPause();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  auto& system = AudioSystem::Current();
  if (!_registered) {
    system.Register(this);
    _registered = true;
  }
  // A negative scale becomes 0, but there is no upper limit: an effective volume of 0.4 with scale
  // 2 sends 0.8.
  Voice v{system.NextVoice(), std::move(clip), 0.0f, std::max(0.0f, volumeScale), 0.0f};
  v.sentVolume = EffectiveVolume() * v.scale;
  system.backend().Start(v.id, *v.clip, 0.0f, false, v.sentVolume, _pitch);
  if (_heldInBackend) system.backend().SetPaused(v.id, true);
  _oneShots.push_back(std::move(v));
  // Covers a first one-shot started while the listener is already paused: _heldInBackend is still
  // false, so the check above did not pause it.
  ApplyListenerPause();
}

void AudioSource::EndMain() {
  if (!_playing) return;
  AudioSystem::Current().backend().Stop(_main.id);
  _playing = false;
  // A pause outlives the main voice only while one-shots remain to be resumed.
  _paused = _paused && !_oneShots.empty();
  if (_oneShots.empty()) _heldInBackend = false;
  _main = Voice{};
}

void AudioSource::StopAll() {
  EndMain();
  if (!_oneShots.empty()) {
    auto& backend = AudioSystem::Current().backend();
    for (const Voice& v : _oneShots) backend.Stop(v.id);
    _oneShots.clear();
  }
  // EndMain returns early when only one-shots were playing, so the pause flags are cleared here
  // too.
  _paused = false;
  _heldInBackend = false;
}

void AudioSource::Advance(float dt) {
  if (Held() || dt <= 0.0f) return;
  // A negative pitch counts as 0, so the position stands still instead of running backwards.
  const float step = dt * std::max(0.0f, _pitch);
  if (_playing && _clip) {
    const float length = _clip->length();
    _time += step;
    if (_time >= length) {
      if (_loop && length > 0.0f) {
        // Keeps the overshoot so loops do not drift: in a 2 s clip, 1.9 plus a step of 0.3 gives
        // 2.2, which wraps to 0.2.
        _time = std::fmod(_time, length);
      } else {
        _time = 0.0f;
        EndMain();
      }
    }
  }
  if (!_oneShots.empty()) {
    auto& backend = AudioSystem::Current().backend();
    std::erase_if(_oneShots, [&](Voice& v) {
      v.time += step;
      if (v.time < v.clip->length()) return false;
      backend.Stop(v.id);
      return true;
    });
  }
}

void AudioSource::SyncVolume() {
  if (!_playing && _oneShots.empty()) return;
  auto& backend = AudioSystem::Current().backend();
  const float gain = EffectiveVolume();
  if (_playing && _main.sentVolume != gain) {
    _main.sentVolume = gain;
    backend.SetVolume(_main.id, gain);
  }
  for (Voice& v : _oneShots) {
    // Compares with the scaled gain that was last sent, so an unchanged one-shot costs no backend
    // call.
    if (v.sentVolume != gain * v.scale) {
      v.sentVolume = gain * v.scale;
      backend.SetVolume(v.id, v.sentVolume);
    }
  }
}

}  // namespace engine
