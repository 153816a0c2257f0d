/*
 * Formats 16 random bytes as hyphenated hexadecimal text after stamping the version and variant
 * bits.
 */
#include "engine/util/Guid.h"

#include <array>
#include <cstdint>

#include "engine/crypto/SecureRandom.h"

namespace engine {

std::string NewGuid() {
  std::array<uint8_t, 16> bytes{};
  crypto::FillRandom(bytes);
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  // Forces the top two bits to 10: 0xFF becomes 0xBF, so this digit is 8, 9, a or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kGuidHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kGuidHex[bytes[i] >> 4]);
    text.push_back(kGuidHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace engine
