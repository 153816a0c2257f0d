#pragma once
// Requests to the audio manager: play a sound, stop the music, change a group's volume.

#include <string>
#include <string_view>
#include <utility>

#include "game/core/messages/MessageRecord.h"

namespace game {

// Base of the play requests (not a message itself). Volume is limited to 0..1 and pitch to 0.1..3
// when the record is built or refilled; the fields themselves are plain.
struct AudioPlayData : TimestampedRecord {
  static constexpr float MIN_VOLUME = 0.0f;
  static constexpr float MAX_VOLUME = 1.0f;
  static constexpr float MIN_PITCH = 0.1f;
  static constexpr float MAX_PITCH = 3.0f;
  // The kind of the sound-effect requests.
  static constexpr const char* AUDIO_TYPE_SFX = "SFX";

  AudioPlayData() = default;
  AudioPlayData(std::string audioPath, float volume, float pitch, bool loop, std::string audioType);

  // Refills the record with the same limits and stamps it with the game time. The texts are
  // copied into the record's own buffers, so a record refilled with texts no longer than before
  // allocates nothing.
  void UpdateValues(std::string_view audioPath, float volume, float pitch, bool loop, std::string_view audioType);

  // A value below the range becomes its lower bound, above it its upper bound; a value that is not
  // a number becomes the lower bound.
  static float ClampVolume(float volume);
  static float ClampPitch(float pitch);

  std::string AudioPath;
  float Volume = MAX_VOLUME;
  float Pitch = 1.0f;
  bool Loop = false;
  std::string AudioType;
};

// A game sound effect on the scaled game clock.
struct PlaySFXMessage : AudioPlayData, pellum::IMessage {
  PlaySFXMessage() = default;
  PlaySFXMessage(std::string audioPath, float volume, float pitch, bool loop);
};

// A game sound effect that ignores the time scale.
struct PlaySFXUnscaledMessage : AudioPlayData, pellum::IMessage {
  PlaySFXUnscaledMessage() = default;
  PlaySFXUnscaledMessage(std::string audioPath, float volume, float pitch, bool loop);
};

// Background music from the path.
struct PlayBGMMessage : AudioPlayData, pellum::IMessage {
  using AudioPlayData::AudioPlayData;
};

// An interface sound.
struct PlayUISoundMessage : AudioPlayData, pellum::IMessage {
  using AudioPlayData::AudioPlayData;
};

// A voice line.
struct PlayVoiceMessage : AudioPlayData, pellum::IMessage {
  using AudioPlayData::AudioPlayData;
};

// A mixer group's new volume.
struct AudioVolumeData : pellum::IMessage {
  AudioVolumeData(std::string groupName, float volume) : GroupName(std::move(groupName)), Volume(volume) {}

  const std::string GroupName;
  const float Volume;
};

// Stop the background music.
GAME_SHARED_NOTICE(StopMusicMessage);

}  // namespace game
