#pragma once
// The envelope cipher of the game-server traffic and of the local table cache.
//
// An envelope is Base64(IV || C || T): IV fresh random bytes, C the AES-256-CBC ciphertext of the
// zero-filled UTF-8 text, T the HMAC-SHA256 of C alone. The key of both AES and the MAC is the
// SHA-256 of the pass phrase. Deciphering strips the trailing NULs the zero fill leaves, and a
// text that turns out to be gzip (raw 1F 8B, or its Base64 form starting "H4sI") is inflated.
//
// Both the client and the loopback server use this; the game wraps it as SVCrypt.

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Gzip.h"
#include "engine/crypto/SecureRandom.h"

namespace engine::crypto {

inline constexpr size_t BODY_CIPHER_IV_SIZE = 16;
inline constexpr size_t BODY_CIPHER_MAC_SIZE = 32;

enum class DecryptStatus {
  Ok,
  TooShort,         // fewer than ivSize + 32 bytes after decoding
  MacMismatch,      // T does not match C
  NotBase64,        // the input is not valid Base64
  CipherError,      // C is not whole blocks, or the cipher failed
  InflateTooLarge,  // the text is gzip that inflates past the cap
  InputTooLarge,    // the envelope is longer than the cap (refused before it is decoded)
};

struct DecryptResult {
  DecryptStatus status = DecryptStatus::Ok;
  std::string text;   // the plain text when status is Ok
  std::string error;  // a short reason for NotBase64, CipherError, InflateTooLarge and InputTooLarge
  bool Ok() const { return status == DecryptStatus::Ok; }
};

// The 32-byte key for a pass phrase: SHA-256 of its UTF-8 bytes.
Bytes DeriveKey(std::string_view passPhrase);
// HMAC-SHA256 of the bytes under DeriveKey(passPhrase).
Bytes EnvelopeMac(std::string_view passPhrase, ByteView data);

// Throws std::runtime_error when the cipher cannot run (an IV size other than 16, a failed
// random source). `fill` replaces the CSPRNG for the IV (tests only).
std::string EncryptEnvelope(std::string_view plain, std::string_view passPhrase, size_t ivSize = BODY_CIPHER_IV_SIZE,
                            const RandomFill& fill = {});

// An envelope longer than maxInflatedBytes characters is refused as it is (InputTooLarge).
DecryptResult DecryptEnvelope(std::string_view envelope, std::string_view passPhrase,
                              size_t ivSize = BODY_CIPHER_IV_SIZE, size_t maxInflatedBytes = DEFAULT_MAX_INFLATED_BYTES);

// Bytes read as UTF-8: every ill-formed sequence becomes U+FFFD, then trailing NULs are removed.
std::string DecodeUtf8StripNuls(ByteView bytes);

}  // namespace engine::crypto
