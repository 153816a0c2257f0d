#pragma once
// Base64 with the standard alphabet and "=" padding.

#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::string Base64Encode(ByteView data);

// Strict decoding: white space (space, tab, CR, LF) is skipped; the remaining characters must be
// of the alphabet, a multiple of four long, with at most two "=" at the very end. Anything else
// gives no value.
std::optional<Bytes> Base64Decode(std::string_view text);

// The most bytes Base64DecodeInto writes for `text`.
inline size_t Base64DecodedCapacity(std::string_view text) { return text.size() / 4 * 3; }
// Base64Decode into `out`, which holds Base64DecodedCapacity(text) bytes: the decoded size, or
// no value where Base64Decode gives none. Bytes of `out` past the decoded size may be written.
std::optional<size_t> Base64DecodeInto(std::string_view text, uint8_t* out);

}  // namespace engine::crypto
