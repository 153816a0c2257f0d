/*
 * Draws random bytes from OpenSSL and throws on failure, so callers never continue with a partly
 * filled buffer.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace engine::crypto {

void FillRandom(std::span<uint8_t> buffer) {
  size_t offset = 0;
  while (offset < buffer.size()) {
    // RAND_bytes takes an int length, so larger buffers are filled in parts.
    size_t part = std::min<size_t>(buffer.size() - offset, INT_MAX);
    if (RAND_bytes(buffer.data() + offset, static_cast<int>(part)) != 1) {
      throw std::runtime_error("random source failed");
    }
    offset += part;
  }
}

Bytes RandomBytes(size_t count) {
  Bytes bytes(count);
  FillRandom(bytes);
  return bytes;
}

}  // namespace engine::crypto
