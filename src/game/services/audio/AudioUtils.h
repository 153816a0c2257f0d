#pragma once
// The static entry point through which the game makes sound. It finds AudioManager at each call
// (none: the call does nothing and returns none). Effect requests go out as broker messages on two
// shared records, refilled for every request (the broker delivers at once, so the handler has
// read them before the next refill); a click or effect request allocates nothing. One music track
// may be saved and restored (event panels). Main loop only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/tasks/Task.h"
#include "game/core/messages/AudioMessages.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

class AudioManager;

class AudioUtils {
 public:
  static constexpr const char* BUTTON_CLICK = "ButtonClick";

  // Stops any playing click, then requests "ButtonClick" at a pitch drawn from the shared
  // (seeded) random source in 0.95..1.05.
  static void PlayButtonClick(float volume = 1.0f);
  static void RequestPlaySFX(std::string_view fileName, float volume = 1.0f, float pitch = 1.0f);
  static void RequestPlaySFXUnscaled(std::string_view fileName, float volume = 1.0f, float pitch = 1.0f);
  static engine::Task<engine::AudioSource*> PlaySFX(std::string fileName, float volume = 1.0f);
  static engine::Task<engine::AudioSource*> PlaySFXUnscaled(std::string fileName, float volume = 1.0f,
                                                            float pitch = 1.0f);
  static engine::Task<engine::AudioSource*> PlaySFXLoop(std::string fileName, float duration, float volume = 1.0f,
                                                        float pitch = 1.0f);
  static engine::Task<engine::AudioSource*> PlaySFXLoopUnscaled(std::string fileName, float duration,
                                                                float volume = 1.0f, float pitch = 1.0f);
  static void StopSFX(std::string_view fileName);

  static engine::Task<> PlayBGM(std::string fileName, bool fade = true, float volume = 1.0f);
  // Remembers the current track (unless it is the new one), then plays the new one.
  static void SaveAndPlayBGM(const std::string& newBGMFileName, bool fade, float volume);
  // Plays the remembered track again at volume 1 and forgets it.
  static void RestoreSavedBGM(bool fade);
  static const std::optional<std::string>& SavedBGMFileName() { return _savedBGMFileName; }

  static void SetVolume(std::string_view groupName, float volume, bool saveToPrefs);
  // Writes the volume under the group's key ("Music" → "BGMVolume", other names + "Volume") and
  // saves the store at once.
  static void SaveVolumeToPrefs(std::string_view groupName, float volume);

  static bool IsAudioManagerReady();
  static AudioManager* GetAudioManager();
  static pellum::IMessageBrokerService* CachedBroker();

  // Forgets the saved track and the cached broker (tests, a new installer).
  static void ResetForTests();

 private:
  static PlaySFXMessage& SfxMessage();
  static PlaySFXUnscaledMessage& SfxUnscaledMessage();

  static inline pellum::IMessageBrokerService* _cachedBroker = nullptr;
  static inline uint64_t _cachedBrokerGeneration = 0;
  static inline std::optional<std::string> _savedBGMFileName;
};

}  // namespace game
