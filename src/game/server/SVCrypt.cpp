/*
 * Puts the engine's envelope, hash and gzip primitives behind static calls that report failure by
 * value. The two AES calls turn a std::exception into a logged error and an empty text, so callers
 * test the result instead of catching. Both inflating paths share the MAX_INFLATED_BYTES limit.
 */
#include "game/server/SVCrypt.h"

#include <exception>
#include <stdexcept>

#include "engine/crypto/Gzip.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "game/core/util/RLog.h"

namespace game {

namespace crypto = engine::crypto;

void SVCrypt::LogError(std::string_view message) { RLog::LogError(message); }

std::string SVCrypt::AESEncrypt256(std::string_view plainText, std::string_view passPhrase, int32_t ivSize) {
  try {
    // Checked before the cast: -1 as a size_t would become an enormous IV size.
    if (ivSize < 0) throw std::invalid_argument("negative IV size");
    return crypto::EncryptEnvelope(plainText, passPhrase, static_cast<size_t>(ivSize));
  } catch (const std::exception& e) {
    LogError(std::string("[SVCrypt] AES 암호화 오류: ") + e.what());
    return {};
  }
}

std::string SVCrypt::AESDecrypt256(std::string_view cipherText, std::string_view passPhrase, int32_t ivSize) {
  try {
    if (ivSize < 0) throw std::invalid_argument("negative IV size");
    crypto::DecryptResult result = crypto::DecryptEnvelope(cipherText, passPhrase, static_cast<size_t>(ivSize),
                                                           MAX_INFLATED_BYTES);
    switch (result.status) {
      case crypto::DecryptStatus::Ok:
        return std::move(result.text);
      case crypto::DecryptStatus::TooShort:
      // These two outcomes return empty without a log line, unlike the group below.
      case crypto::DecryptStatus::MacMismatch:
        return {};
      case crypto::DecryptStatus::NotBase64:
      case crypto::DecryptStatus::CipherError:
      case crypto::DecryptStatus::InflateTooLarge:
      case crypto::DecryptStatus::InputTooLarge:
        LogError("[SVCrypt] AES 복호화 오류: " + result.error);
        return {};
    }
    // Reached if the status matches none of the cases above.
    return {};
  } catch (const std::exception& e) {
    LogError(std::string("[SVCrypt] AES 복호화 오류: ") + e.what());
    return {};
  }
}

crypto::Bytes SVCrypt::GetSha256Hash(std::string_view text) { return crypto::DeriveKey(text); }

void SVCrypt::SetRandIV(std::span<uint8_t> iv) { crypto::FillRandom(iv); }

crypto::Bytes SVCrypt::GenerateNewHMAC(std::string_view passPhrase, crypto::ByteView bytes) {
  return crypto::EnvelopeMac(passPhrase, bytes);
}

bool SVCrypt::CheckHmac(crypto::ByteView expected, crypto::ByteView computed) {
  return crypto::ConstantTimeEquals(expected, computed);
}

// The flag and the result are read together: true with bytes is inflated data, true with nothing
// is a refused stream, false is the input itself.
crypto::Bytes SVCrypt::TryDecompressGzip(crypto::ByteView bytes, bool& wasGzip) {
  crypto::InflateResult result = crypto::GzipInflate(bytes, MAX_INFLATED_BYTES);
  switch (result.status) {
    case crypto::InflateStatus::Inflated:
      wasGzip = true;
      return std::move(result.bytes);
    case crypto::InflateStatus::TooLarge:
      wasGzip = true;
      LogError("[SVCrypt] 압축 해제 크기가 한도(" + std::to_string(MAX_INFLATED_BYTES) + " 바이트)를 넘어 거부합니다.");
      return {};
    case crypto::InflateStatus::NotGzip:
    case crypto::InflateStatus::Broken:
      break;
  }
  wasGzip = false;
  // A copy, because the view does not own its bytes and the result must outlive them.
  return crypto::Bytes(bytes.begin(), bytes.end());
}

}  // namespace game
