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

}  // namespace engine::crypto
