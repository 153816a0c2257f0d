#pragma once
// SHA-256 and HMAC-SHA256 over OpenSSL libcrypto (the algorithms fetched once per process), plus
// a constant-time comparison for MACs.

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

inline constexpr size_t SHA256_SIZE = 32;

Bytes Sha256(ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);
// The same into `out`, which holds SHA256_SIZE bytes.
void HmacSha256Into(ByteView key, ByteView data, uint8_t* out);

// True when both buffers have the same length and the same bytes. The time taken depends only
// on the length, never on where the first difference lies.
bool ConstantTimeEquals(ByteView a, ByteView b);

}  // namespace engine::crypto
