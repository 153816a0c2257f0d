#include "engine/crypto/BodyCipher.h"

#include <cstring>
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

// The length of the longest well-formed prefix: ASCII runs eight bytes at a time, other
// sequences one by one.
size_t ValidUtf8Prefix(ByteView bytes, size_t i) {
  constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
  const size_t n = bytes.size();
  while (i < n) {
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if (word & HIGH_BITS) break;
      i += 8;
    }
    while (i < n && bytes[i] < 0x80) ++i;
    if (i >= n) break;
    // Two- and three-byte sequences without special ranges (Korean among them) inline.
    const uint8_t lead = bytes[i];
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < n && (bytes[i + 1] & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < n && (bytes[i + 1] & 0xC0) == 0x80 &&
        (bytes[i + 2] & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    bool valid = false;
    const size_t length = Utf8SequenceLength(bytes, i, valid);
    if (!valid) return i;
    i += length;
  }
  return n;
}

// Appends the bytes from `from` on, each ill-formed sequence as one U+FFFD.
void AppendRepaired(ByteView bytes, size_t from, std::string& text) {
  size_t i = from;
  while (i < bytes.size()) {
    const size_t good = ValidUtf8Prefix(bytes, i);
    text.append(reinterpret_cast<const char*>(bytes.data() + i), good - i);
    i = good;
    if (i >= bytes.size()) break;
    bool valid = false;
    i += Utf8SequenceLength(bytes, i, valid);
    text.append(REPLACEMENT_CHARACTER);
  }
}

void StripTrailingNuls(std::string& text) {
  const size_t end = text.find_last_not_of('\0');
  text.resize(end == std::string::npos ? 0 : end + 1);
}

// The text itself when it is well-formed (the common case: no copy), else its repaired copy;
// trailing NULs removed either way.
std::string RepairUtf8StripNuls(std::string text) {
  const ByteView bytes = AsBytes(text);
  const size_t good = ValidUtf8Prefix(bytes, 0);
  if (good < bytes.size()) {
    std::string repaired;
    repaired.reserve(text.size() + 16);
    repaired.append(text, 0, good);
    AppendRepaired(bytes, good, repaired);
    text = std::move(repaired);
  }
  StripTrailingNuls(text);
  return text;
}

}  // namespace

std::string DecodeUtf8StripNuls(ByteView bytes) {
  std::string text;
  text.reserve(bytes.size());
  AppendRepaired(bytes, 0, text);
  StripTrailingNuls(text);
  return text;
}

Bytes DeriveKey(std::string_view passPhrase) { return Sha256(AsBytes(passPhrase)); }

Bytes EnvelopeMac(std::string_view passPhrase, ByteView data) { return HmacSha256(DeriveKey(passPhrase), data); }

std::string EncryptEnvelope(std::string_view plain, std::string_view passPhrase, size_t ivSize, const RandomFill& fill) {
  const Bytes key = DeriveKey(passPhrase);
  // IV || C || T in one buffer: C is written in place from the plain text, T after it.
  const size_t cipherSize = ZeroPaddedSize(plain.size());
  Bytes message(ivSize + cipherSize + BODY_CIPHER_MAC_SIZE);
  const std::span<uint8_t> iv(message.data(), ivSize);
  if (fill) {
    fill(iv);
  } else {
    FillRandom(iv);
  }
  uint8_t* cipher = message.data() + ivSize;
  Aes256CbcEncryptZeroPaddedInto(key, iv, AsBytes(plain), cipher);
  HmacSha256Into(key, ByteView(cipher, cipherSize), cipher + cipherSize);
  return Base64Encode(message);
}

DecryptResult DecryptEnvelope(std::string_view envelope, std::string_view passPhrase, size_t ivSize,
                              size_t maxInflatedBytes) {
  DecryptResult result;
  // Nothing that long is read: decoding it would cost several times its size.
  if (envelope.size() > maxInflatedBytes) {
    result.status = DecryptStatus::InputTooLarge;
    result.error = "the input is longer than " + std::to_string(maxInflatedBytes) + " characters";
    return result;
  }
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

  const Bytes key = DeriveKey(passPhrase);
  uint8_t expected[BODY_CIPHER_MAC_SIZE];
  HmacSha256Into(key, cipher, expected);
  if (!ConstantTimeEquals(mac, ByteView(expected, BODY_CIPHER_MAC_SIZE))) {
    result.status = DecryptStatus::MacMismatch;
    return result;
  }

  // Deciphered straight into the text it usually is.
  std::string plain(cipher.size(), '\0');
  try {
    Aes256CbcDecryptRawInto(key, iv, cipher, reinterpret_cast<uint8_t*>(plain.data()));
  } catch (const std::exception& e) {
    result.status = DecryptStatus::CipherError;
    result.error = e.what();
    return result;
  }
  // A text that starts "H4sI" is gzip in Base64; when it does not decode, the deciphered bytes
  // are used as they are.
  std::optional<Bytes> unwrapped;
  if (plain.starts_with(GZIP_BASE64_PREFIX)) {
    std::string_view text(plain);
    unwrapped = Base64Decode(text.substr(0, text.find_last_not_of('\0') + 1));
  }
  const ByteView payload = unwrapped ? ByteView(*unwrapped) : AsBytes(plain);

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
      result.text = unwrapped ? DecodeUtf8StripNuls(payload) : RepairUtf8StripNuls(std::move(plain));
      break;
  }
  return result;
}

}  // namespace engine::crypto
