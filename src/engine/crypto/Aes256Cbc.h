#pragma once
// AES-256-CBC without a padding marker: the plain bytes are filled with zero bytes up to the next
// multiple of 16 (none when the length already is one, so an empty input gives an empty output).
// Decryption returns every block, zero fill included; the caller strips what it knows to strip.

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

inline constexpr size_t AES_BLOCK_SIZE = 16;
inline constexpr size_t AES256_KEY_SIZE = 32;

// Throws std::runtime_error on a wrong key or IV size or a cipher failure.
Bytes Aes256CbcEncryptZeroPadded(ByteView key, ByteView iv, ByteView plain);
// Throws std::runtime_error on a wrong key or IV size, a ciphertext that is not whole blocks or
// a cipher failure.
Bytes Aes256CbcDecryptRaw(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine::crypto
