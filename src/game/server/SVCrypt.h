#pragma once
// The envelope cipher of the game-server traffic and of the balance-table cache. Stateless: every
// operation takes the pass phrase (a setting: engine::crypto::LoadPassPhrase) and the IV
// size (16 everywhere). The empty text is the only failure signal of AESEncrypt256 and
// AESDecrypt256.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/Bytes.h"

namespace game {

class SVCrypt {
 public:
  // A gzip reply that inflates past this many bytes is refused.
  static constexpr size_t MAX_INFLATED_BYTES = engine::crypto::DEFAULT_MAX_INFLATED_BYTES;

  static std::string AESEncrypt256(std::string_view plainText, std::string_view passPhrase, int32_t ivSize);
  static std::string AESDecrypt256(std::string_view cipherText, std::string_view passPhrase, int32_t ivSize);

  static engine::crypto::Bytes GetSha256Hash(std::string_view text);
  static void SetRandIV(std::span<uint8_t> iv);
  static engine::crypto::Bytes GenerateNewHMAC(std::string_view passPhrase, engine::crypto::ByteView bytes);
  // Same length and same bytes; constant time for a given length.
  static bool CheckHmac(engine::crypto::ByteView expected, engine::crypto::ByteView computed);
  // The inflated bytes when the input is a gzip stream (wasGzip set), else the input unchanged
  // (wasGzip cleared; a broken stream counts as not gzip). A stream that inflates past
  // MAX_INFLATED_BYTES is refused: an error is logged, wasGzip is set and the result is empty.
  static engine::crypto::Bytes TryDecompressGzip(engine::crypto::ByteView bytes, bool& wasGzip);

 private:
  static void LogError(std::string_view message);
};

}  // namespace game
