/*
 * Reads a sound's length, channel count and rate from its encoded bytes without decoding any
 * audio. FromFileBytes picks the reader by the leading magic; each reader checks sizes before
 * touching the header, then moves the whole file into the clip for later decoding. A failure gives
 * null and fills the error text, which success leaves untouched.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Builds the value byte by byte, so host byte order and alignment don't matter. The caller must
// have checked that all four bytes exist.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint64_t Le64(const std::string& b, size_t at) {
  return static_cast<uint64_t>(Le32(b, at)) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

std::shared_ptr<AudioClip> ReadWav(std::string&& bytes, std::string& error) {
  const std::string& b = bytes;
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  std::optional<uint64_t> dataSize;
  // Chunks start after the 12 bytes of RIFF, size and WAVE that FromFileBytes has checked.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const uint64_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      bits = Le16(b, body + 14);
    } else if (id == "data") {
      // A truncated file plays what it has.
      dataSize = std::min<uint64_t>(size, b.size() - body);
      // The walk ends here, so a format chunk counts only when it comes before the data.
      break;
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  if (!channels || !rate || !bits || !dataSize) {
    error = "a WAV file without a format or data chunk";
    return nullptr;
  }
  // Bits round up to whole bytes: 16-bit stereo gives 4 bytes a frame, so 400 data bytes are 100
  // frames.
  const uint64_t frame = static_cast<uint64_t>(channels) * ((bits + 7) / 8);
  return std::make_shared<AudioClip>(static_cast<int64_t>(*dataSize / frame), channels, static_cast<int32_t>(rate),
                                     AudioClip::Format::Wav, std::make_shared<const std::string>(std::move(bytes)));
}

// The Vorbis identification header opens the first page; the last page's granule position is
// the number of frames.
std::shared_ptr<AudioClip> ReadOgg(std::string&& bytes, std::string& error) {
  const std::string& b = bytes;
  if (b.size() < 27) {
    error = "a truncated Ogg file";
    return nullptr;
  }
  const size_t segments = static_cast<unsigned char>(b[26]);
  // The first packet follows the 27-byte page header and its segment table, one byte per segment.
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b.compare(packet, 7, "\x01vorbis") != 0) {
    error = "an Ogg file without a Vorbis stream";
    return nullptr;
  }
  const int32_t channels = static_cast<unsigned char>(b[packet + 11]);
  const uint32_t rate = Le32(b, packet + 12);
  int64_t granule = -1;
  // The last page with a set granule position (-1 marks a page where no packet ends).
  size_t at = std::string::npos;
  // Searches backwards from the end, so the first usable page found is the last in the file. A
  // match too close to the end to hold its granule position is passed over.
  while ((at = b.rfind("OggS", at)) != std::string::npos) {
    if (at + 14 <= b.size()) {
      const auto g = static_cast<int64_t>(Le64(b, at + 6));
      if (g >= 0) {
        granule = g;
        break;
      }
    }
    // Stepping below 0 would wrap to npos and restart the search from the end.
    if (at == 0) break;
    --at;
  }
  if (channels <= 0 || rate == 0 || granule < 0) {
    error = "an Ogg Vorbis file without channels, rate or length";
    return nullptr;
  }
  return std::make_shared<AudioClip>(granule, channels, static_cast<int32_t>(rate), AudioClip::Format::Ogg,
                                     std::make_shared<const std::string>(std::move(bytes)));
}

}  // namespace

// Clamps out-of-range values, so there is at least one channel; a frequency of 0 makes length()
// return 0.
AudioClip::AudioClip(int64_t samples, int32_t channels, int32_t frequency, Format format,
                     std::shared_ptr<const std::string> bytes)
    : _samples(std::max<int64_t>(0, samples)), _channels(std::max(1, channels)), _frequency(std::max(0, frequency)),
      _format(format), _bytes(std::move(bytes)) {}

std::shared_ptr<AudioClip> AudioClip::Create(int64_t samples, int32_t channels, int32_t frequency) {
  return std::make_shared<AudioClip>(samples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::string bytes, std::string& error) {
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
    return ReadWav(std::move(bytes), error);
  }
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return ReadOgg(std::move(bytes), error);
  error = "neither a WAV nor an Ogg file";
  return nullptr;
}

}  // namespace engine
