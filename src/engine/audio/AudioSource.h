#pragma once
// A sound source on an object: one clip played, paused and stopped with a position that moves
// with unscaled time times the pitch (a paused or time-scaled game does not slow it; a pause of
// the source does), looped or ending by itself, plus any number of one-shots that play to their
// end beside it. The output gain is volume x the mixer group's gain (0 when muted); changes
// reach a playing voice at once. A paused source does not count as playing. Disabling or
// destroying the source stops it. While the audio system's listener is paused (AudioSystem::
// SetListenerPaused) a source stands still and is silent, unless it ignores the listener pause;
// it still counts as playing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A new clip stops the current one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return _volume; }
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  void SetPitch(float pitch) { _pitch = pitch; }
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool value) { _playOnAwake = value; }
  // Plays on while the listener is paused.
  bool ignoreListenerPause() const { return _ignoreListenerPause; }
  void SetIgnoreListenerPause(bool ignore);
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Position in the clip in seconds; setting it moves a playing voice.
  float time() const { return _time; }
  void SetTime(float seconds);
  // The clip or a one-shot is sounding (not paused).
  bool isPlaying() const;
  bool isPaused() const { return _paused; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays the clip once at volume x scale, beside the main clip; Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // Output gain now: volume x group gain, 0 when muted.
  float EffectiveVolume() const;
  // Advances playback by dt seconds of unscaled time (the audio system calls it every frame).
  void Advance(float dt);
  // Re-sends the gain to the backend (the system calls it every frame: mixer changes).
  void SyncVolume();
  // The audio system's listener pause changed: pauses or resumes this source's voices in the
  // backend as the source's own pause and its exemption say.
  void ApplyListenerPause();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    float time = 0.0f;
    float scale = 1.0f;
    float sentVolume = -1.0f;
  };
  void EndMain();
  void StopAll();
  // The voices stand still: paused by the source, or by the listener without exemption.
  bool Held() const;

  std::shared_ptr<AudioClip> _clip;
  std::shared_ptr<AudioMixerGroup> _group;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  float _time = 0.0f;
  bool _playing = false;  // the main clip has a voice (maybe paused)
  bool _paused = false;
  bool _ignoreListenerPause = false;
  bool _heldInBackend = false;  // what the backend was last told for this source's voices
  Voice _main;
  std::vector<Voice> _oneShots;
  bool _registered = false;
};

}  // namespace engine
