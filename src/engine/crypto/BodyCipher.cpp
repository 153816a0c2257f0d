#include "engine/crypto/BodyCipher.h"

#include <stdexcept>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"

namespace engine::crypto {
namespace {

constexpr std::string_view GZIP_BASE64_PREFIX = "H4sI";
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// At byte i: the length of the well-formed UTF-8 sequence there (`valid` set), or else the length
// of the longest prefix of one (at least 1), which becomes a single U+FFFD.
size_t Utf8SequenceLength(ByteView bytes, size_t i, bool& valid) {
  valid = false;
  uint8_t lead = bytes[i];
  if (lead < 0x80) {
    valid = true;
    return 1;
  }
  size_t length = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  size_t k = 1;
  for (; k < length && i + k < bytes.size(); ++k) {
    uint8_t b = bytes[i + k];
    uint8_t min = k == 1 ? low : 0x80;
    uint8_t max = k == 1 ? high : 0xBF;
    if (b < min || b > max) return k;
  }
  valid = k == length;
  return k;
}

}  // namespace

std::string DecodeUtf8StripNuls(ByteView bytes) {
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    bool valid = false;
    size_t length = Utf8SequenceLength(bytes, i, valid);
    if (valid) {
      text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
    } else {
      text.append(REPLACEMENT_CHARACTER);
    }
    i += length;
  }
  size_t end = text.find_last_not_of('\0');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

Bytes DeriveKey(std::string_view passPhrase) { return Sha256(AsBytes(passPhrase)); }

Bytes EnvelopeMac(std::string_view passPhrase, ByteView data) { return HmacSha256(DeriveKey(passPhrase), data); }

std::string EncryptEnvelope(std::string_view plain, std::string_view passPhrase, size_t ivSize, const RandomFill& fill) {
  Bytes key = DeriveKey(passPhrase);
  Bytes iv(ivSize);
  if (fill) {
    fill(iv);
  } else {
    FillRandom(iv);
  }
  Bytes cipher = Aes256CbcEncryptZeroPadded(key, iv, AsBytes(plain));
  Bytes mac = HmacSha256(key, cipher);

  Bytes message;
  message.reserve(iv.size() + cipher.size() + mac.size());
  message.insert(message.end(), iv.begin(), iv.end());
  message.insert(message.end(), cipher.begin(), cipher.end());
  message.insert(message.end(), mac.begin(), mac.end());
  return Base64Encode(message);
}

DecryptResult DecryptEnvelope(std::string_view envelope, std::string_view passPhrase, size_t ivSize,
                              size_t maxInflatedBytes) {
  DecryptResult result;
  std::optional<Bytes> message = Base64Decode(envelope);
  if (!message) {
    result.status = DecryptStatus::NotBase64;
    result.error = "the input is not a valid Base64 text";
    return result;
  }
  if (message->size() < ivSize + BODY_CIPHER_MAC_SIZE) {
    result.status = DecryptStatus::TooShort;
    return result;
  }

  ByteView all(*message);
  ByteView iv = all.first(ivSize);
  ByteView cipher = all.subspan(ivSize, all.size() - ivSize - BODY_CIPHER_MAC_SIZE);
  ByteView mac = all.last(BODY_CIPHER_MAC_SIZE);

  Bytes key = DeriveKey(passPhrase);
  if (!ConstantTimeEquals(mac, HmacSha256(key, cipher))) {
    result.status = DecryptStatus::MacMismatch;
    return result;
  }

  Bytes plain;
  try {
    plain = Aes256CbcDecryptRaw(key, iv, cipher);
  } catch (const std::exception& e) {
    result.status = DecryptStatus::CipherError;
    result.error = e.what();
    return result;
  }
  // A text that starts "H4sI" is gzip in Base64; when it does not decode, the deciphered bytes
  // are used as they are.
  std::optional<Bytes> unwrapped;
  if (std::string text = DecodeUtf8StripNuls(plain); text.starts_with(GZIP_BASE64_PREFIX)) {
    unwrapped = Base64Decode(text);
  }
  const Bytes& payload = unwrapped ? *unwrapped : plain;

  InflateResult inflated = GzipInflate(payload, maxInflatedBytes);
  switch (inflated.status) {
    case InflateStatus::Inflated:
      result.text = DecodeUtf8StripNuls(inflated.bytes);
      break;
    case InflateStatus::TooLarge:
      result.status = DecryptStatus::InflateTooLarge;
      result.error = "the compressed text inflates past " + std::to_string(maxInflatedBytes) + " bytes";
      break;
    case InflateStatus::NotGzip:
    case InflateStatus::Broken:
      result.text = DecodeUtf8StripNuls(payload);
      break;
  }
  return result;
}

}  // namespace engine::crypto
