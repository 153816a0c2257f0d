#pragma once
// Sound files made in memory for the audio tests.

#include <cstdint>
#include <string>

namespace engine::testaudio {

inline void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM mono WAV of `frames` frames at `rate` (a quiet square wave).
inline std::string Wav(uint32_t frames, uint32_t rate = 8000) {
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) PutLe(data, (i / 20) % 2 ? 2000 : static_cast<uint16_t>(-2000), 2);
  std::string out = "RIFF";
  PutLe(out, 36 + data.size(), 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);         // PCM
  PutLe(out, 1, 2);         // mono
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);         // block align
  PutLe(out, 16, 2);        // bits
  out += "data";
  PutLe(out, data.size(), 4);
  return out + data;
}

// The two Ogg pages the clip reader needs: the Vorbis identification header and a last page
// whose granule position is the length in frames.
inline std::string OggVorbisHeader(int channels, uint32_t rate, uint64_t frames) {
  auto page = [](uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back('\0');
    PutLe(p, granule, 8);
    PutLe(p, 1, 4);  // serial
    PutLe(p, 0, 4);  // sequence
    PutLe(p, 0, 4);  // checksum (not checked)
    p.push_back(1);
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
  };
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  PutLe(id, rate, 4);
  id.append(13, '\0');
  return page(0, id) + page(frames, std::string(4, '\0'));
}

}  // namespace engine::testaudio
