/*
 * Gives game code static calls for effects, music and volume. Fire-and-forget effects are written
 * into a shared message and published through the cached broker, while calls that return a source,
 * stop a sound, play music or set a volume go straight to AudioManager. The state kept between
 * calls is the broker with its generation, the two message records and one saved track name.
 * SaveAndPlayBGM fills that name and RestoreSavedBGM uses it up.
 */
#include "game/services/audio/AudioUtils.h"

#include "engine/platform/Prefs.h"
#include "engine/util/Random.h"
#include "game/core/managers/Managers.h"
#include "game/services/audio/AudioManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/ServiceGeneration.h"

namespace game {

// Built on first use and returned by reference; RequestPlaySFX overwrites the starting values
// before it publishes.
PlaySFXMessage& AudioUtils::SfxMessage() {
  static PlaySFXMessage message("", 1.0f, 1.0f, false);
  return message;
}

PlaySFXUnscaledMessage& AudioUtils::SfxUnscaledMessage() {
  static PlaySFXUnscaledMessage message("", 1.0f, 1.0f, false);
  return message;
}

// The broker is looked up through the installer once and kept. The installer binds it once at
// start-up; should its bindings change (a broker bound anew after the first went), the kept one is
// looked up again, so a request never reaches a broker that is gone. An unbound broker fails the
// lookup as the installer does.
pellum::IMessageBrokerService* AudioUtils::CachedBroker() {
  // A pointer stored at generation 3 is reused while Current() returns 3; once it returns 4, the
  // broker is resolved again.
  if (_cachedBroker == nullptr || _cachedBrokerGeneration != pellum::ServiceGeneration::Current()) {
    _cachedBroker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    _cachedBrokerGeneration = pellum::ServiceGeneration::Current();
  }
  return _cachedBroker;
}

AudioManager* AudioUtils::GetAudioManager() {
  // Either the root or the manager may be absent, so callers must test the result before using it.
  Managers* root = Managers::Instance();
  return root != nullptr ? root->GetManager<AudioManager>() : nullptr;
}

// Finding the manager is not enough: it can exist before its initialization has finished.
bool AudioUtils::IsAudioManagerReady() {
  AudioManager* manager = GetAudioManager();
  return manager != nullptr && manager->IsInitialized();
}

void AudioUtils::PlayButtonClick(float volume) {
  // The stop must come first. Issued after the request, it could silence the click that was just
  // started, as both use the same name.
  StopSFX(BUTTON_CLICK);
  RequestPlaySFX(BUTTON_CLICK, volume, engine::Random::Shared().Range(0.95f, 1.05f));
}

void AudioUtils::RequestPlaySFX(std::string_view fileName, float volume, float pitch) {
  PlaySFXMessage& message = SfxMessage();
  message.UpdateValues(fileName, volume, pitch, false, AudioPlayData::AUDIO_TYPE_SFX);
  CachedBroker()->PublishSafe(message);
}

void AudioUtils::RequestPlaySFXUnscaled(std::string_view fileName, float volume, float pitch) {
  PlaySFXUnscaledMessage& message = SfxUnscaledMessage();
  message.UpdateValues(fileName, volume, pitch, false, AudioPlayData::AUDIO_TYPE_SFX);
  CachedBroker()->PublishSafe(message);
}

// The name is taken by value so that the coroutine owns it while suspended; a view or reference
// could outlive the caller's string.
engine::Task<engine::AudioSource*> AudioUtils::PlaySFX(std::string fileName, float volume) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) co_return nullptr;
  co_return co_await manager->PlayGameSFXAsync(std::move(fileName), volume);
}

engine::Task<engine::AudioSource*> AudioUtils::PlaySFXUnscaled(std::string fileName, float volume, float pitch) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) co_return nullptr;
  co_return co_await manager->PlayGameSFXUnscaledAsync(std::move(fileName), volume, pitch);
}

engine::Task<engine::AudioSource*> AudioUtils::PlaySFXLoop(std::string fileName, float duration, float volume,
                                                           float pitch) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) co_return nullptr;
  // The loop calls expect a path, so the effects folder is added here, whereas PlaySFX hands over
  // the bare file name.
  co_return co_await manager->PlaySFXLoopAsync(AudioManager::SFX_FOLDER + fileName, duration, volume, pitch);
}

engine::Task<engine::AudioSource*> AudioUtils::PlaySFXLoopUnscaled(std::string fileName, float duration, float volume,
                                                                   float pitch) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) co_return nullptr;
  co_return co_await manager->PlaySFXLoopUnscaledAsync(AudioManager::SFX_FOLDER + fileName, duration, volume, pitch);
}

void AudioUtils::StopSFX(std::string_view fileName) {
  if (AudioManager* manager = GetAudioManager()) manager->StopSFXByName(fileName);
}

engine::Task<> AudioUtils::PlayBGM(std::string fileName, bool fade, float volume) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) co_return;
  co_await manager->PlayBGMAsync(std::move(fileName), fade, volume);
}

void AudioUtils::SaveAndPlayBGM(const std::string& newBGMFileName, bool fade, float volume) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) return;
  // Read before the new track starts and replaces the record. With "Field" playing, a request for
  // "Boss" saves "Field"; asking for "Boss" again keeps "Field". A third track would save "Boss"
  // in its place, since only one name is held.
  if (auto current = manager->CurrentBGMFileName(); current && !current->empty() && *current != newBGMFileName) {
    _savedBGMFileName = *current;
  }
  PlayBGM(newBGMFileName, fade, volume).Forget();
}

void AudioUtils::RestoreSavedBGM(bool fade) {
  if (!_savedBGMFileName) return;
  std::string name = std::move(*_savedBGMFileName);
  // Cleared before playing, so a second restore without a new save does nothing.
  _savedBGMFileName.reset();
  PlayBGM(std::move(name), fade, 1.0f).Forget();
}

void AudioUtils::SetVolume(std::string_view groupName, float volume, bool saveToPrefs) {
  AudioManager* manager = GetAudioManager();
  if (manager == nullptr) return;
  manager->SetGroupVolume(groupName, volume);
  // Reached only when a manager exists, so a volume that could not be applied is not written to
  // the preferences either.
  if (saveToPrefs) SaveVolumeToPrefs(groupName, volume);
}

void AudioUtils::SaveVolumeToPrefs(std::string_view groupName, float volume) {
  auto& prefs = engine::Prefs::Default();
  prefs.SetFloat(AudioManager::VolumeKeyOf(groupName), volume);
  prefs.Save();
}

void AudioUtils::ResetForTests() {
  // The null pointer alone forces the next CachedBroker call to resolve again, whatever the
  // generation is.
  _cachedBroker = nullptr;
  _cachedBrokerGeneration = 0;
  _savedBGMFileName.reset();
}

}  // namespace game
