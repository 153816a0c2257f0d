#pragma once
// A sound: its length and format, read from the header of a ".wav" (PCM or float RIFF/WAVE) or
// ".ogg" (Ogg Vorbis) file, plus the file's bytes, which a sound backend decodes to play it.
// The headless backend needs only the length. A clip made in memory (Create) has no bytes and
// plays silently by the clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  enum class Format { None, Wav, Ogg };

  AudioClip(int64_t samples, int32_t channels, int32_t frequency, Format format = Format::None,
            std::shared_ptr<const std::string> bytes = nullptr);

  // A clip of `samples` frames per channel at `frequency`, without sound data.
  static std::shared_ptr<AudioClip> Create(int64_t samples, int32_t channels, int32_t frequency);
  // The clip of a file's bytes, or null with the reason (not WAV or Ogg Vorbis, truncated).
  static std::shared_ptr<AudioClip> FromFileBytes(std::string bytes, std::string& error);

  float length() const { return _frequency > 0 ? static_cast<float>(static_cast<double>(_samples) / _frequency) : 0.0f; }
  int64_t samples() const { return _samples; }
  int32_t channels() const { return _channels; }
  int32_t frequency() const { return _frequency; }
  Format format() const { return _format; }
  // The encoded file (null for a clip made in memory).
  const std::shared_ptr<const std::string>& bytes() const { return _bytes; }

 private:
  int64_t _samples;
  int32_t _channels;
  int32_t _frequency;
  Format _format;
  std::shared_ptr<const std::string> _bytes;
};

}  // namespace engine
