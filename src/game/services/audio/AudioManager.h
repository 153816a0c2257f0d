#pragma once
// The game's one audio service (a start-up manager, a scene component): the mixer with its four
// sound groups, one looping music source, a fixed pool of effect sources, the clip cache and the
// player's volume settings. Everything runs on the main loop.
//
// Start-up (InitializeAsync) reports the manager initialised first, then loads the mixer, makes
// the sources (8 at once, the rest of the pool over the next frames), applies the saved volumes,
// subscribes the nine broker handlers and starts the effect tracker's clean-up and the time-scale
// monitor. Without a mixer the groups have no mixer groups and the sources play straight to the
// output. A music request that comes before the music source exists is kept (the latest one) and
// played once the source is there.
//
// Effects play on pooled sources; a source's marks (on the time-scale list, exempt from the
// listener pause) follow the kind of sound it plays now. A timed loop stop and a music stop each
// end only their own sound: a newer sound on the same source, or newer music, is left alone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/BattleMessages.h"

namespace game {

class AudioManager : public BaseManager {
 public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;
  using SourceRef = engine::Ref<engine::AudioSource>;

  class SoundGroup {
   public:
    std::string groupName;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    float baseVolume = 1.0f;
  };

  struct SFXPlaybackInfo {
    int32_t currentCount = 0;
    float lastPlayTime = 0.0f;
    std::vector<SourceRef> activeSources;
    void AddSource(engine::AudioSource* source);
    void CleanupFinishedSources();
    void UpdatePlayTime();
  };

  static constexpr int32_t INITIAL_SFX_POOL_SIZE = 8;
  // How far the time scale must move before the effect monitor takes it as a change.
  static constexpr float TIME_SCALE_CHANGE_THRESHOLD = 0.01f;
  static constexpr const char* MIXER_FOLDER = "Audio/Mixers/";
  static constexpr const char* BGM_FOLDER = "Audio/BGM/";
  static constexpr const char* SFX_FOLDER = "Audio/SFX/";
  static constexpr const char* UI_FOLDER = "Audio/UI/";
  static constexpr const char* VOICE_FOLDER = "Audio/Voice/";

  // The store key and default of a group's saved volume ("Music" → "BGMVolume", 0.8); another
  // name's key is the name followed by "Volume", default 1.
  static std::string VolumeKeyOf(std::string_view groupName);
  static float DefaultVolumeOf(std::string_view groupName);
  static std::string ConvertGroupNameToMixerParameter(std::string_view groupName);

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Core.
  engine::Task<ClipPtr> LoadAudioClipAsync(std::string path);
  void SetGroupVolume(std::string_view groupName, float volume);
  void MuteAll(bool mute);
  void StopAllAudio();

  // Effects by file name (the folder is added here).
  engine::Task<engine::AudioSource*> PlayGameSFXAsync(std::string fileName, float volume);
  engine::Task<engine::AudioSource*> PlayGameSFXUnscaledAsync(std::string fileName, float volume, float pitch);
  engine::Task<engine::AudioSource*> PlayUIClickAsync(std::string fileName, float volume);
  engine::Task<engine::AudioSource*> PlayGameVoiceAsync(std::string fileName, float volume);
  // Effects by full resource path.
  engine::Task<engine::AudioSource*> PlaySFXAsync(std::string sfxPath, float volume, float pitch);
  engine::Task<engine::AudioSource*> PlaySFXUnscaledAsync(std::string sfxPath, float volume, float pitch);
  engine::Task<engine::AudioSource*> PlayUISoundAsync(std::string uiSoundPath, float volume);
  engine::Task<engine::AudioSource*> PlayVoiceAsync(std::string voicePath, float volume);
  engine::Task<engine::AudioSource*> PlaySFXLoopAsync(std::string sfxPath, float duration, float volume, float pitch);
  engine::Task<engine::AudioSource*> PlaySFXLoopUnscaledAsync(std::string sfxPath, float duration, float volume,
                                                              float pitch);
  // Effects of a clip the caller holds.
  engine::AudioSource* PlaySFX(const ClipPtr& clip, float volume, float pitch);
  engine::AudioSource* PlaySFXUnscaled(const ClipPtr& clip, float volume, float pitch);
  engine::AudioSource* PlaySFXImmediate(const ClipPtr& clip, float volume, float pitch);
  engine::AudioSource* PlaySFXUnscaledImmediate(const ClipPtr& clip, float volume, float pitch);
  engine::AudioSource* PlayUIImmediate(const ClipPtr& clip, float volume);
  engine::AudioSource* PlayVoiceImmediate(const ClipPtr& clip, float volume);
  engine::Task<engine::AudioSource*> PlaySFXLoopInternalAsync(ClipPtr clip, float duration, float volume,
                                                              float pitch, bool useTimeScale);
  // Stops every playing pool source whose clip is named so (an extension is dropped; a folder
  // never matches).
  void StopSFXByName(std::string_view clipOrFileName);
  void StopAllSFX();

  // Music.
  engine::Task<> PlayBGMAsync(std::string fileName, bool fade, float volume);
  engine::Task<> PlayMusicAsync(std::string musicPath, bool fade, float fadeDuration, float volume);
  engine::Task<> PlayMusicAsync(ClipPtr clip, bool fade, float fadeDuration);
  engine::Task<> StopMusicAsync(bool fade, float fadeDuration);
  // File name of the current track (after the last "/"), none when there is none.
  std::optional<std::string> CurrentBGMFileName() const;

  // Message handlers.
  void HandlePlayBGM(const PlayBGMMessage& message);
  void HandlePlaySFX(const PlaySFXMessage& message);
  void HandlePlaySFXUnscaled(const PlaySFXUnscaledMessage& message);
  void HandlePlayUISound(const PlayUISoundMessage& message);
  void HandlePlayVoice(const PlayVoiceMessage& message);
  void HandleStopMusic(const StopMusicMessage& message);
  void HandleVolumeChanged(const AudioVolumeData& message);
  void HandleGamePause(const GamePauseMessage& message);
  void HandleGameResume(const GameResumeMessage& message);

  // Read access for diagnostics and tests.
  engine::AudioMixer* audioMixer() const { return _audioMixer.get(); }
  const std::optional<SoundGroup>& musicGroup() const { return _musicGroup; }
  const std::optional<SoundGroup>& sfxGroup() const { return _sfxGroup; }
  const std::optional<SoundGroup>& uiGroup() const { return _uiGroup; }
  const std::optional<SoundGroup>& voiceGroup() const { return _voiceGroup; }
  engine::AudioSource* musicSource() const { return _musicSource.Get(); }
  const std::vector<SourceRef>& sfxPool() const { return _sfxPool; }
  const std::vector<SourceRef>& timeScaleAffectedSources() const { return _timeScaleAffectedSources; }
  const SFXPlaybackInfo* PlaybackInfo(std::string_view clipName) const;
  void SetAudioCaching(bool enabled) { _enableAudioCaching = enabled; }
  // The mixer asset's name under "Audio/Mixers/" (before initialisation).
  void SetAudioMixerPath(std::string name) { _audioMixerPath = std::move(name); }

 protected:
  void OnDestroy() override;

 private:
  // The kinds of sound a pool source plays; its marks follow the kind.
  enum class SoundKind { Scaled, Unscaled, Other };

  engine::Task<> LoadAudioMixerAsync();
  engine::Task<> SetupAudioGroupsAsync();
  SoundGroup CreateSoundGroup(std::string name, std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                              float baseVolume);
  void CreateDefaultAudioGroups();
  bool ValidateAudioSettings();
  engine::Task<> SetupAudioSourcesAsync();
  engine::Task<> CreateMusicSourceAsync();
  engine::Task<> CreateSFXPoolAsync();
  engine::Task<> ExpandSFXPoolAsync(int32_t startIndex);
  void CreatePoolSource(int32_t index);
  engine::Task<> LoadDefaultAudioSettingsAsync();
  void UpdateGroupBaseVolume(std::string_view groupName, float volume);
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void RegisterOutputChange();
  void DeregisterOutputChange();
  void OnOutputConfigurationChanged(bool deviceWasChanged);

  // Effects.
  engine::AudioSource* GetAvailableAudioSource();
  bool IsSFXThrottled(std::string_view clipName);
  void TrackSFXPlayback(std::string_view clipName, engine::AudioSource* source);
  void StopOldestSFX(SFXPlaybackInfo& playbackInfo);
  void CleanupSFXTracker();
  engine::Task<> StartSFXCleanupRoutine();
  engine::Task<> StartTimeScaleMonitor();
  void PauseTimeScaleAffectedSounds();
  void ResumeTimeScaleAffectedSounds();
  void CleanupTimeScaleAffectedSources();
  engine::Task<> StopSFXAfterDurationAsync(SourceRef source, uint64_t generation, float duration, bool useTimeScale);
  // Sets up a pool source for a new sound and marks it for its kind; returns its new generation.
  uint64_t PrepareSource(engine::AudioSource& source, const ClipPtr& clip, float volume, float pitch,
                         const std::optional<SoundGroup>& group, bool loop, SoundKind kind);
  // A one-shot of the kind on a free (or freed) pool source.
  engine::AudioSource* PlayOneShotOn(const ClipPtr& clip, float volume, float pitch,
                                     const std::optional<SoundGroup>& group, SoundKind kind);
  uint64_t& GenerationOf(const engine::AudioSource* source);
  ClipPtr CachedClip(std::string_view path) const;

  // Music.
  engine::Task<> PlayMusicInternalAsync(ClipPtr clip, std::string identifier, bool fade, float fadeDuration,
                                        float volume);
  engine::Task<> FadeMusicAndPlayAsync(ClipPtr newClip, std::string identifier, float duration, float targetVolume,
                                       uint64_t request);
  engine::Task<> FadeOutMusicAsync(float duration);
  engine::Task<> WaitForTweenAsync(engine::TweenPtr tween);
  engine::TweenPtr FadeMusicVolume(float target, float duration);
  void RecordTrack(const ClipPtr& clip, const std::string& identifier);
  void SaveMusicState();
  engine::Task<> RestoreMusicStateAsync();
  void PlayPendingMusic();
  float MusicBaseVolume() const { return _musicGroup ? _musicGroup->baseVolume : 1.0f; }
  bool MusicPlaying() const { return _musicSource && _musicSource->isPlaying(); }

  std::string _audioMixerPath = "MainAudioMixer";
  std::shared_ptr<engine::AudioMixer> _audioMixer;
  std::optional<SoundGroup> _musicGroup, _sfxGroup, _uiGroup, _voiceGroup;
  int32_t _sfxPoolSize = 15;
  float _defaultFadeDuration = 1.0f;
  bool _enableAudioCaching = true;
  int32_t _maxSameSFXCount = 4;
  float _sfxThrottleTime = 0.1f;
  SourceRef _musicSource;
  std::vector<SourceRef> _sfxPool;
  std::map<std::string, ClipPtr, std::less<>> _audioCache;
  std::map<std::string, SFXPlaybackInfo, std::less<>> _sfxPlaybackTracker;
  std::vector<SourceRef> _timeScaleAffectedSources;
  std::optional<std::string> _currentMusicPath;
  ClipPtr _currentMusicClip;
  float _currentMusicTime = 0.0f;
  bool _wasPlayingMusic = false;
  engine::TweenPtr _musicFadeTween;

  // One generation per pool source (index as in _sfxPool): bumped by every new sound on it.
  std::vector<uint64_t> _sourceGenerations;
  // Bumped by every music start and stop request; a fade or stop acts only while it is current.
  uint64_t _musicRequest = 0;
  struct PendingMusic {
    std::string path;
    bool fade = false;
    float fadeDuration = -1.0f;
    float volume = 1.0f;
  };
  std::optional<PendingMusic> _pendingMusic;
  // The effect path the click request builds, kept so a request allocates nothing.
  std::string _pathBuffer;
  bool _subscribed = false;
  engine::EventHandle _outputChangeHandle = 0;
  bool _outputChangeRegistered = false;
};

}  // namespace game
