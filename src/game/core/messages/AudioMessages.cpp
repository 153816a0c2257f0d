/*
 * Builds and refills the play requests, passing volume and pitch through one shared clamp on both
 * paths. Fields written directly afterwards are not limited again.
 */
#include "game/core/messages/AudioMessages.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

float Clamp(float value, float low, float high) {
  // NaN needs its own test: it compares false with both bounds and would otherwise be returned
  // unchanged. For pitch, 0 gives 0.1 and 5 gives 3.
  if (std::isnan(value) || value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

AudioPlayData::AudioPlayData(std::string audioPath, float volume, float pitch, bool loop, std::string audioType)
    : AudioPath(std::move(audioPath)),
      Volume(ClampVolume(volume)),
      Pitch(ClampPitch(pitch)),
      Loop(loop),
      AudioType(std::move(audioType)) {}

void AudioPlayData::UpdateValues(std::string_view audioPath, float volume, float pitch, bool loop,
                                 std::string_view audioType) {
  AudioPath.assign(audioPath);
  Volume = ClampVolume(volume);
  Pitch = ClampPitch(pitch);
  Loop = loop;
  AudioType.assign(audioType);
  UpdateTimestamp();
}

float AudioPlayData::ClampVolume(float volume) { return Clamp(volume, MIN_VOLUME, MAX_VOLUME); }

float AudioPlayData::ClampPitch(float pitch) { return Clamp(pitch, MIN_PITCH, MAX_PITCH); }

PlaySFXMessage::PlaySFXMessage(std::string audioPath, float volume, float pitch, bool loop)
    : AudioPlayData(std::move(audioPath), volume, pitch, loop, AUDIO_TYPE_SFX) {}

// Carries the same AudioType as PlaySFXMessage, so only the message's own type tells the two
// requests apart.
PlaySFXUnscaledMessage::PlaySFXUnscaledMessage(std::string audioPath, float volume, float pitch, bool loop)
    : AudioPlayData(std::move(audioPath), volume, pitch, loop, AUDIO_TYPE_SFX) {}

}  // namespace game
