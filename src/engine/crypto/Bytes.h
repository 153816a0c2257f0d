/*
 * Gives byte-handling code one owning buffer type and one read-only view type, with conversions to
 * and from text that leave the bytes unchanged.
 */
#pragma once
// Byte buffers shared by the cipher helpers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The view borrows the text's memory, so that text must outlive it.
inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string ToString(ByteView bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine::crypto
