#pragma once
// AES-256-CBC without a padding marker: the plain bytes are filled with zero bytes up to the next
// multiple of 16 (none when the length already is one, so an empty input gives an empty output).
// Decryption returns every block, zero fill included; the caller strips what it knows to strip.
// The cipher is fetched from OpenSSL once per process.

#include <functional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

inline constexpr size_t AES_BLOCK_SIZE = 16;
inline constexpr size_t AES256_KEY_SIZE = 32;

// The plain size rounded up to whole blocks (the ciphertext's size).
inline size_t ZeroPaddedSize(size_t plainSize) { return (plainSize + AES_BLOCK_SIZE - 1) / AES_BLOCK_SIZE * AES_BLOCK_SIZE; }

// Throws std::runtime_error on a wrong key or IV size or a cipher failure.
Bytes Aes256CbcEncryptZeroPadded(ByteView key, ByteView iv, ByteView plain);
// The same into `out`, which holds ZeroPaddedSize(plain.size()) bytes (the plain bytes are not
// copied first).
void Aes256CbcEncryptZeroPaddedInto(ByteView key, ByteView iv, ByteView plain, uint8_t* out);
// Throws std::runtime_error on a wrong key or IV size, a ciphertext that is not whole blocks or
// a cipher failure.
Bytes Aes256CbcDecryptRaw(ByteView key, ByteView iv, ByteView cipher);
// The same into `out`, which holds cipher.size() bytes; it may be cipher.data() (in place).
void Aes256CbcDecryptRawInto(ByteView key, ByteView iv, ByteView cipher, uint8_t* out);
// The same in runs of `run` bytes (rounded down to whole blocks): after each run, `deciphered`
// is told how many bytes of `out` are done, so it can read them while they are still in the cache.
void Aes256CbcDecryptRawInto(ByteView key, ByteView iv, ByteView cipher, uint8_t* out, size_t run,
                             const std::function<void(size_t done)>& deciphered);

}  // namespace engine::crypto
