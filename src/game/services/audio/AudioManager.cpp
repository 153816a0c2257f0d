/*
 * Brings the audio service up and down, loads and caches clips, applies group volumes and turns
 * broker messages into playback calls. InitializeAsync is an ordered chain: groups must exist
 * before sources are routed to them, and handlers are subscribed only once sources and saved
 * volumes are in place. SetGroupVolume writes both the mixer parameter and the group's base
 * volume, which later sounds read when they start. The play handlers drop empty paths and start
 * playback without waiting for it. Flags guard the subscriptions and the output-change hook, so
 * Cleanup and OnDestroy can both release them.
 */
#include "game/services/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"

namespace game {

REGISTER_MANAGER(AudioManager);

namespace {
constexpr const char* AUDIO_NO_RESOURCE_MANAGER = "ResourceManager를 찾을 수 없습니다";

// One row ties a volume group to its key in the preference store, the default used when nothing is
// saved, and its mixer parameter. Key and parameter are separate names: Music is stored as
// "BGMVolume" but drives "MusicVolume". Changing a key would orphan the values players have
// already saved.
struct VolumeSetting {
  const char* group;
  const char* key;
  float defaultValue;
  const char* parameter;
};
// Master, Music, SFX, UI, Voice: the order the saved settings are applied in.
constexpr VolumeSetting VOLUME_SETTINGS[] = {
    {"Master", "MasterVolume", 1.0f, "MasterVolume"}, {"Music", "BGMVolume", 0.8f, "MusicVolume"},
    {"SFX", "SFXVolume", 1.0f, "SFXVolume"},          {"UI", "UIVolume", 0.9f, "UIVolume"},
    {"Voice", "VoiceVolume", 1.0f, "VoiceVolume"},
};
const VolumeSetting* FindSetting(std::string_view group) {
  // Exact, case-sensitive match. The result points into the constant table, so it stays valid for
  // the whole run; nullptr means the name has no row.
  for (const auto& setting : VOLUME_SETTINGS) {
    if (group == setting.group) return &setting;
  }
  return nullptr;
}
}  // namespace

std::string AudioManager::VolumeKeyOf(std::string_view groupName) {
  if (const auto* setting = FindSetting(groupName)) return setting->key;
  return std::string(groupName) + "Volume";
}

float AudioManager::DefaultVolumeOf(std::string_view groupName) {
  const auto* setting = FindSetting(groupName);
  return setting ? setting->defaultValue : 1.0f;
}

std::string AudioManager::ConvertGroupNameToMixerParameter(std::string_view groupName) {
  if (const auto* setting = FindSetting(groupName)) return setting->parameter;
  // An unlisted name passes through unchanged, unlike in VolumeKeyOf: "Ambient" gives the
  // parameter "Ambient" but the key "AmbientVolume".
  return std::string(groupName);
}

// ---- start-up and shutdown ----

engine::Task<> AudioManager::InitializeAsync() {
  // The base step comes first because the two background loops started at the end quit as soon as
  // IsInitialized() is false.
  co_await BaseManager::InitializeAsync();
  co_await LoadAudioMixerAsync();
  // Fails when LoadAudioMixerAsync returned without a resource manager, since only then are the
  // groups left unset. Nothing further is started in that case: no sources, handlers or loops.
  if (!ValidateAudioSettings()) {
    RLog::LogError("AudioManager 초기화 실패: 필수 오디오 설정이 누락되었습니다");
    co_return;
  }
  co_await SetupAudioSourcesAsync();
  // The component can be destroyed while this coroutine is suspended, so the flag is read again
  // before the members are touched.
  if (IsDestroyed()) co_return;
  co_await LoadDefaultAudioSettingsAsync();
  if (IsDestroyed()) co_return;
  SubscribeToEvents();
  RegisterOutputChange();
  StartSFXCleanupRoutine().Forget();
  StartTimeScaleMonitor().Forget();
}

engine::Task<> AudioManager::LoadAudioMixerAsync() {
  auto* resources = GetManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError(AUDIO_NO_RESOURCE_MANAGER);
    co_return;
  }
  std::shared_ptr<const engine::AudioMixer> mixer;
  std::string failure;
  try {
    mixer = co_await resources->LoadResourceAsync<engine::AudioMixer>(std::string(MIXER_FOLDER) + _audioMixerPath);
  } catch (...) {
    // Only the text is kept here. Should it be empty, the mixer is still null and the check after
    // the next one builds the default groups anyway.
    failure = RLog::MessageOf(std::current_exception());
  }
  if (!failure.empty()) {
    RLog::LogError("오디오 믹서 로드 실패: " + failure + ". 기본 설정을 사용합니다.");
    CreateDefaultAudioGroups();
    co_return;
  }
  if (!mixer) {
    CreateDefaultAudioGroups();
    co_return;
  }
  // The mixer is the game's one shared instance; its parameters are set through it.
  _audioMixer = std::const_pointer_cast<engine::AudioMixer>(mixer);
  co_await SetupAudioGroupsAsync();
}

engine::Task<> AudioManager::SetupAudioGroupsAsync() {
  const auto groups = _audioMixer->FindMatchingGroups("Master");
  // Picks the first group with exactly this name. A missing one gives nullptr, yet the SoundGroup
  // is still created, so validation passes and its sources simply get no mixer group.
  auto first = [&](std::string_view name) -> std::shared_ptr<engine::AudioMixerGroup> {
    for (const auto& group : groups) {
      if (group->name() == name) return group;
    }
    return nullptr;
  };
  // These base volumes are starting values; LoadDefaultAudioSettingsAsync later replaces them with
  // the saved or default ones, so Music goes from 1.0 to 0.8 when nothing is saved.
  _musicGroup = CreateSoundGroup("Music", first("Music"), 1.0f);
  _sfxGroup = CreateSoundGroup("SFX", first("SFX"), 1.0f);
  _uiGroup = CreateSoundGroup("UI", first("UI"), 0.9f);
  _voiceGroup = CreateSoundGroup("Voice", first("Voice"), 1.0f);
  co_return;
}

AudioManager::SoundGroup AudioManager::CreateSoundGroup(std::string name,
                                                        std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                                                        float baseVolume) {
  return SoundGroup{std::move(name), std::move(mixerGroup), baseVolume};
}

void AudioManager::CreateDefaultAudioGroups() {
  _musicGroup = CreateSoundGroup("Music", nullptr, 1.0f);
  _sfxGroup = CreateSoundGroup("SFX", nullptr, 1.0f);
  _uiGroup = CreateSoundGroup("UI", nullptr, 0.9f);
  _voiceGroup = CreateSoundGroup("Voice", nullptr, 1.0f);
}

bool AudioManager::ValidateAudioSettings() {
  if (!_musicGroup) {
    RLog::LogError("Music Group이 설정되지 않았습니다.");
    return false;
  }
  if (!_sfxGroup) {
    RLog::LogError("SFX Group이 설정되지 않았습니다.");
    return false;
  }
  // Without a mixer the default groups stand: their sources play straight to the output.
  return true;
}

engine::Task<> AudioManager::SetupAudioSourcesAsync() {
  auto music = CreateMusicSourceAsync();
  auto pool = CreateSFXPoolAsync();
  // Returns once the music source and the first batch of pool sources exist; the remainder of the
  // pool is not waited for.
  co_await music;
  co_await pool;
}

engine::Task<> AudioManager::CreateMusicSourceAsync() {
  engine::GameObject* object = engine::GameObject::Create("Music Source", transform());
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup(_musicGroup ? _musicGroup->mixerGroup : nullptr);
  source->SetLoop(true);
  source->SetVolume(MusicBaseVolume());
  // Must be set before PlayPendingMusic, which plays the request kept from the time when there was
  // no music source.
  _musicSource = source;
  PlayPendingMusic();
  co_await engine::NextFrame();
}

void AudioManager::CreatePoolSource(int32_t index) {
  engine::GameObject* object = engine::GameObject::Create(engine::Format("SFX Source {0:D2}", index), transform());
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup(_sfxGroup ? _sfxGroup->mixerGroup : nullptr);
  source->SetVolume(_sfxGroup ? _sfxGroup->baseVolume : 1.0f);
  // The pool and the generation list grow together, because GenerationOf uses a source's pool
  // index to find its counter. Adding to one without the other would break the timed loop stops.
  _sfxPool.emplace_back(source);
  _sourceGenerations.push_back(0);
}

engine::Task<> AudioManager::CreateSFXPoolAsync() {
  const int32_t initial = std::min(_sfxPoolSize, INITIAL_SFX_POOL_SIZE);
  for (int32_t i = 0; i < initial; ++i) CreatePoolSource(i);
  // Runs detached so start-up does not wait for it. Effects can already play on the first sources
  // while the pool is still growing.
  if (_sfxPoolSize > initial) ExpandSFXPoolAsync(initial).Forget();
  co_return;
}

engine::Task<> AudioManager::ExpandSFXPoolAsync(int32_t startIndex) {
  try {
    co_await engine::NextFrame();
    for (int32_t i = startIndex; i < _sfxPoolSize; ++i) {
      // Checked before each source, since the manager may have been destroyed during the last
      // frame wait and the new object would be parented to its transform.
      if (IsDestroyed()) co_return;
      CreatePoolSource(i);
      // Spreads the creation over frames. With 8 sources made and a pool size of 15, indices 8, 9
      // and 10 are made in one frame, then 11 to 14 in the next.
      if (i % 5 == 0) co_await engine::NextFrame();
    }
  } catch (...) {
    // The sources made so far stay.
  }
}

engine::Task<> AudioManager::LoadDefaultAudioSettingsAsync() {
  auto& prefs = engine::Prefs::Default();
  for (const auto& setting : VOLUME_SETTINGS) {
    // Goes through SetGroupVolume so that a stored value is clamped like any other and reaches
    // both the mixer and the base volume.
    SetGroupVolume(setting.group, prefs.GetFloat(setting.key, setting.defaultValue));
  }
  co_await engine::NextFrame();
}

void AudioManager::SubscribeToEvents() {
  auto& broker = MessageBroker();
  broker.Subscribe(this, &AudioManager::HandlePlayBGM);
  broker.Subscribe(this, &AudioManager::HandlePlaySFX);
  broker.Subscribe(this, &AudioManager::HandlePlaySFXUnscaled);
  broker.Subscribe(this, &AudioManager::HandlePlayUISound);
  broker.Subscribe(this, &AudioManager::HandlePlayVoice);
  broker.Subscribe(this, &AudioManager::HandleStopMusic);
  broker.Subscribe(this, &AudioManager::HandleVolumeChanged);
  broker.Subscribe(this, &AudioManager::HandleGamePause);
  broker.Subscribe(this, &AudioManager::HandleGameResume);
  _subscribed = true;
}

void AudioManager::UnsubscribeFromEvents() {
  // Makes a second call do nothing, which happens on destruction: OnDestroy unsubscribes, then the
  // base class runs Cleanup, which calls this again.
  if (!_subscribed) return;
  _subscribed = false;
  // The broker is looked up with TryResolve because it may no longer be there at shutdown; the
  // call is then skipped.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

void AudioManager::RegisterOutputChange() {
  if (_outputChangeRegistered) return;
  _outputChangeHandle =
      engine::AudioSystem::Current().OutputConfigurationChanged.Add(this, &AudioManager::OnOutputConfigurationChanged);
  _outputChangeRegistered = true;
}

void AudioManager::DeregisterOutputChange() {
  if (!_outputChangeRegistered) return;
  _outputChangeRegistered = false;
  engine::AudioSystem::Current().OutputConfigurationChanged.Remove(_outputChangeHandle);
}

void AudioManager::Cleanup() {
  UnsubscribeFromEvents();
  DeregisterOutputChange();
  StopAllAudio();
  // The tween is killed before its handle is dropped, so that a running fade does not go on
  // changing the music volume.
  if (_musicFadeTween) _musicFadeTween->Kill();
  _musicFadeTween.reset();
  _audioCache.clear();
  _sfxPlaybackTracker.clear();
  _pendingMusic.reset();
  BaseManager::Cleanup();
}

void AudioManager::OnDestroy() {
  DeregisterOutputChange();
  UnsubscribeFromEvents();
  BaseManager::OnDestroy();  // runs Cleanup
}

// ---- clips and volumes ----

engine::Task<AudioManager::ClipPtr> AudioManager::LoadAudioClipAsync(std::string path) {
  // The path is taken by value, so it is still valid as the cache key after the load has suspended
  // this coroutine.
  if (_enableAudioCaching) {
    if (auto cached = CachedClip(path)) co_return cached;
  }
  auto* resources = GetManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError(AUDIO_NO_RESOURCE_MANAGER);
    co_return nullptr;
  }
  std::shared_ptr<const engine::AudioClip> loaded = co_await resources->LoadResourceAsync<engine::AudioClip>(path);
  // A failed load is not cached, so the next request for the same path tries again.
  if (!loaded) co_return nullptr;
  // Clips are shared read-only; sources take them as the engine hands them out.
  ClipPtr clip = std::const_pointer_cast<engine::AudioClip>(loaded);
  if (_enableAudioCaching) _audioCache[path] = clip;
  co_return clip;
}

AudioManager::ClipPtr AudioManager::CachedClip(std::string_view path) const {
  auto it = _audioCache.find(path);
  return it == _audioCache.end() ? nullptr : it->second;
}

void AudioManager::SetGroupVolume(std::string_view groupName, float volume) {
  // The floor keeps the logarithm finite: 0.0001 gives -80 dB, while 0 would give minus infinity.
  // NaN is replaced first because std::clamp would let it through.
  volume = std::clamp(std::isnan(volume) ? 0.0001f : volume, 0.0001f, 1.0f);
  if (_audioMixer) {
    // Converts linear volume to decibels: 1.0 becomes 0 dB, 0.8 about -1.9 dB and 0.5 about -6 dB.
    _audioMixer->SetFloat(ConvertGroupNameToMixerParameter(groupName), 20.0f * std::log10(volume));
  } else {
    RLog::LogError("AudioMixer가 없습니다. 기본 볼륨 적용: " + std::string(groupName));
  }
  UpdateGroupBaseVolume(groupName, volume);
}

void AudioManager::UpdateGroupBaseVolume(std::string_view groupName, float volume) {
  // Master and unlisted names match no branch, so they affect only the mixer parameter.
  if (groupName == "Music") {
    if (_musicGroup) _musicGroup->baseVolume = volume;
    // Music that is playing follows the change at once. Pool sources read their group's base
    // volume in PrepareSource, so their own volume changes with the next sound.
    if (MusicPlaying()) _musicSource->SetVolume(volume);
  } else if (groupName == "SFX") {
    if (_sfxGroup) _sfxGroup->baseVolume = volume;
  } else if (groupName == "UI") {
    if (_uiGroup) _uiGroup->baseVolume = volume;
  } else if (groupName == "Voice") {
    if (_voiceGroup) _voiceGroup->baseVolume = volume;
  }
}

void AudioManager::MuteAll(bool mute) {
  if (_audioMixer) {
    _audioMixer->SetFloat("MasterVolume", mute ? engine::AudioMixer::kSilentDecibels : 0.0f);
    return;
  }
  if (_musicSource) _musicSource->SetVolume(mute ? 0.0f : MusicBaseVolume());
  if (mute) {
    for (const auto& source : _sfxPool) {
      if (source && source->isPlaying()) source->SetVolume(0.0f);
    }
  }
}

void AudioManager::StopAllAudio() {
  if (_musicSource) _musicSource->Stop();
  StopAllSFX();
}

// ---- message handlers ----

void AudioManager::HandlePlayBGM(const PlayBGMMessage& message) {
  if (message.AudioPath.empty()) return;
  PlayBGMAsync(message.AudioPath, true, 1.0f).Forget();
}

void AudioManager::HandlePlaySFX(const PlaySFXMessage& message) {
  if (message.AudioPath.empty()) return;
  // A clip already loaded plays at once: the path is built in a kept buffer and no operation is
  // started, so a repeated request (the button click) allocates nothing.
  _pathBuffer.assign(SFX_FOLDER);
  _pathBuffer.append(message.AudioPath);
  if (_enableAudioCaching) {
    auto it = _audioCache.find(std::string_view(_pathBuffer));
    if (it != _audioCache.end()) {
      PlaySFXImmediate(it->second, message.Volume, message.Pitch);
      return;
    }
  }
  // PlaySFXAsync takes its path by value, so the shared buffer can be rewritten by the next
  // request while this load is still pending.
  PlaySFXAsync(_pathBuffer, message.Volume, message.Pitch).Forget();
}

void AudioManager::HandlePlaySFXUnscaled(const PlaySFXUnscaledMessage& message) {
  if (message.AudioPath.empty()) return;
  PlayGameSFXUnscaledAsync(message.AudioPath, message.Volume, message.Pitch).Forget();
}

void AudioManager::HandlePlayUISound(const PlayUISoundMessage& message) {
  if (message.AudioPath.empty()) return;
  PlayUIClickAsync(message.AudioPath, message.Volume).Forget();
}

void AudioManager::HandlePlayVoice(const PlayVoiceMessage& message) {
  if (message.AudioPath.empty()) return;
  PlayGameVoiceAsync(message.AudioPath, message.Volume).Forget();
}

void AudioManager::HandleStopMusic(const StopMusicMessage&) { StopMusicAsync(true, _defaultFadeDuration).Forget(); }

void AudioManager::HandleVolumeChanged(const AudioVolumeData& message) {
  if (message.GroupName.empty()) return;
  SetGroupVolume(message.GroupName, message.Volume);
}

}  // namespace game
