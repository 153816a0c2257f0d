#include "engine/crypto/BodyCipher.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORDAN_UTF8_AVX2 1
#else
#define VORDAN_UTF8_AVX2 0
#endif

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

// The end of the longest well-formed prefix from i on: ASCII runs eight bytes at a time, other
// sequences one by one.
size_t ScalarValidPrefix(ByteView bytes, size_t i) {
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

#if VORDAN_UTF8_AVX2
// The well-formed text 32 bytes at a time: each byte is classified together with the one before
// it by three 16-entry tables (the high nibble of the earlier byte, its low nibble and the high
// nibble of the later byte), each entry a set of the faults that pair may show; a fault stands
// where all three agree. What a pair cannot tell (a third or fourth byte of a sequence) is checked
// against the bytes two and three back. All-ASCII blocks take one test.
namespace avx2 {

constexpr uint8_t TOO_SHORT = 1 << 0;   // a lead or ASCII where a continuation must follow
constexpr uint8_t TOO_LONG = 1 << 1;    // ASCII then a continuation
constexpr uint8_t OVERLONG_3 = 1 << 2;  // E0 then 80..9F
constexpr uint8_t TOO_LARGE = 1 << 3;   // F4 then 90..BF, or F5..FF
constexpr uint8_t SURROGATE = 1 << 4;   // ED then A0..BF
constexpr uint8_t OVERLONG_2 = 1 << 5;  // C0, C1
constexpr uint8_t TOO_LARGE_1000 = 1 << 6;
constexpr uint8_t OVERLONG_4 = 1 << 6;  // F0 then 80..8F
constexpr uint8_t TWO_CONTS = 1 << 7;   // a continuation then a continuation
constexpr uint8_t CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

__attribute__((target("avx2"))) inline __m256i Table(uint8_t v0, uint8_t v1, uint8_t v2, uint8_t v3, uint8_t v4,
                                                     uint8_t v5, uint8_t v6, uint8_t v7, uint8_t v8, uint8_t v9,
                                                     uint8_t v10, uint8_t v11, uint8_t v12, uint8_t v13, uint8_t v14,
                                                     uint8_t v15) {
  return _mm256_setr_epi8(static_cast<char>(v0), static_cast<char>(v1), static_cast<char>(v2), static_cast<char>(v3),
                          static_cast<char>(v4), static_cast<char>(v5), static_cast<char>(v6), static_cast<char>(v7),
                          static_cast<char>(v8), static_cast<char>(v9), static_cast<char>(v10), static_cast<char>(v11),
                          static_cast<char>(v12), static_cast<char>(v13), static_cast<char>(v14), static_cast<char>(v15),
                          static_cast<char>(v0), static_cast<char>(v1), static_cast<char>(v2), static_cast<char>(v3),
                          static_cast<char>(v4), static_cast<char>(v5), static_cast<char>(v6), static_cast<char>(v7),
                          static_cast<char>(v8), static_cast<char>(v9), static_cast<char>(v10), static_cast<char>(v11),
                          static_cast<char>(v12), static_cast<char>(v13), static_cast<char>(v14), static_cast<char>(v15));
}

// The block shifted by N bytes, the last N of the previous block coming in at the front.
template <int N>
__attribute__((target("avx2"))) inline __m256i Prev(__m256i block, __m256i previous) {
  return _mm256_alignr_epi8(block, _mm256_permute2x128_si256(previous, block, 0x21), 16 - N);
}

__attribute__((target("avx2"))) inline __m256i HighNibbles(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Faults of the block (nonzero bytes where a sequence is ill-formed) given the one before it.
__attribute__((target("avx2"))) inline __m256i BlockFaults(__m256i block, __m256i previous) {
  const __m256i prev1 = Prev<1>(block, previous);
  const __m256i byte1High = _mm256_shuffle_epi8(
      Table(TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TWO_CONTS, TWO_CONTS,
            TWO_CONTS, TWO_CONTS, TOO_SHORT | OVERLONG_2, TOO_SHORT, TOO_SHORT | OVERLONG_3 | SURROGATE,
            TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4),
      HighNibbles(prev1));
  const __m256i byte1Low = _mm256_shuffle_epi8(
      Table(CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4, CARRY | OVERLONG_2, CARRY, CARRY, CARRY | TOO_LARGE,
            CARRY | TOO_LARGE | TOO_LARGE_1000, CARRY | TOO_LARGE | TOO_LARGE_1000, CARRY | TOO_LARGE | TOO_LARGE_1000,
            CARRY | TOO_LARGE | TOO_LARGE_1000, CARRY | TOO_LARGE | TOO_LARGE_1000, CARRY | TOO_LARGE | TOO_LARGE_1000,
            CARRY | TOO_LARGE | TOO_LARGE_1000, CARRY | TOO_LARGE | TOO_LARGE_1000,
            CARRY | TOO_LARGE | TOO_LARGE_1000 | SURROGATE, CARRY | TOO_LARGE | TOO_LARGE_1000,
            CARRY | TOO_LARGE | TOO_LARGE_1000),
      _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
  const __m256i byte2High = _mm256_shuffle_epi8(
      Table(TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
            TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4,
            TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE,
            TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
            TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT),
      HighNibbles(block));
  const __m256i special = _mm256_and_si256(_mm256_and_si256(byte1High, byte1Low), byte2High);
  // A byte two after a three- or four-byte lead, or three after a four-byte lead, must continue
  // it: exactly there a continuation after a continuation is right.
  const __m256i third = _mm256_subs_epu8(Prev<2>(block, previous), _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
  const __m256i fourth = _mm256_subs_epu8(Prev<3>(block, previous), _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
  const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  return _mm256_xor_si256(must23, special);
}

// Nonzero when the block's last bytes open a sequence that the next block has to finish.
__attribute__((target("avx2"))) inline __m256i Incomplete(__m256i block) {
  const __m256i limits = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                                          static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
  return _mm256_subs_epu8(block, limits);
}

// Reads the bytes from `from` on in blocks of 32 as they become available (Feed), then the rest
// (Finish): the end of the bytes when all of them are well-formed, else a sequence boundary before
// the first ill-formed sequence and at most about 70 bytes before it.
class Scanner {
 public:
  static constexpr size_t BLOCK = 32;
  Scanner(ByteView bytes, size_t from) : _bytes(bytes), _from(from), _start(from), _previousStart(from) {}

  // The whole blocks that end by `end`.
  __attribute__((target("avx2"))) void Feed(size_t end) {
    if (_bound) return;
    const uint8_t* data = _bytes.data();
    __m256i previous = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_previous));
    __m256i incomplete = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_incomplete));
    for (; _start + BLOCK <= end; _start += BLOCK) {
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + _start));
      __m256i faults;
      if (_mm256_movemask_epi8(block) == 0) {
        faults = incomplete;
        incomplete = _mm256_setzero_si256();
      } else {
        faults = BlockFaults(block, previous);
        incomplete = Incomplete(block);
      }
      if (!_mm256_testz_si256(faults, faults)) {
        _bound = BoundaryBefore(_previousStart);
        return;
      }
      previous = block;
      _previousStart = _start;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(_previous), previous);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(_incomplete), incomplete);
  }

  // The rest padded with NULs (ASCII): a sequence cut off at the end shows as one too short.
  __attribute__((target("avx2"))) size_t Finish() {
    Feed(_bytes.size());
    if (_bound) return *_bound;
    uint8_t tail[BLOCK] = {};
    std::memcpy(tail, _bytes.data() + _start, _bytes.size() - _start);
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail));
    const __m256i previous = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_previous));
    const __m256i faults = _mm256_or_si256(BlockFaults(block, previous), Incomplete(block));
    return _mm256_testz_si256(faults, faults) ? _bytes.size() : BoundaryBefore(_previousStart);
  }

 private:
  size_t BoundaryBefore(size_t at) const {
    while (at > _from && (_bytes[at] & 0xC0) == 0x80) --at;
    return at;
  }
  ByteView _bytes;
  size_t _from;
  size_t _start;          // the next block
  size_t _previousStart;  // the block before it
  alignas(32) uint8_t _previous[BLOCK] = {};
  alignas(32) uint8_t _incomplete[BLOCK] = {};
  std::optional<size_t> _bound;
};

}  // namespace avx2

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The end of the longest well-formed prefix from i on.
size_t ValidUtf8Prefix(ByteView bytes, size_t i) {
#if VORDAN_UTF8_AVX2
  if (HasAvx2()) {
    const size_t bound = avx2::Scanner(bytes, i).Finish();
    if (bound == bytes.size()) return bound;
    i = bound;
  }
#endif
  return ScalarValidPrefix(bytes, i);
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
// trailing NULs removed either way. The bytes before `checked` (a sequence boundary) are known
// to be well-formed.
std::string RepairUtf8StripNuls(std::string text, size_t checked) {
  const ByteView bytes = AsBytes(text);
  const size_t good = checked >= bytes.size() ? bytes.size() : ValidUtf8Prefix(bytes, checked);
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

// Deciphers `text` where it lies; returns how much of it is known to be well-formed UTF-8 from
// the start (a sequence boundary), checked run by run as it is deciphered where the machine has
// AVX2, else 0.
size_t DecipherCheckingUtf8(ByteView key, ByteView iv, std::string& text) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(text.data());
  const ByteView cipher(bytes, text.size());
#if VORDAN_UTF8_AVX2
  if (HasAvx2()) {
    constexpr size_t DECIPHER_RUN = 16 * 1024;  // half the first-level data cache
    avx2::Scanner scan(cipher, 0);
    Aes256CbcDecryptRawInto(key, iv, cipher, bytes, DECIPHER_RUN, [&scan](size_t done) { scan.Feed(done); });
    return scan.Finish();
  }
#endif
  Aes256CbcDecryptRawInto(key, iv, cipher, bytes);
  return 0;
}

// An envelope's IV || C || T with C and T side by side at the start of one text, so that C can be
// deciphered in place and become the plain text; the IV apart; the MAC of C as it is computed.
struct Message {
  uint8_t ivBytes[BODY_CIPHER_IV_SIZE] = {};
  Bytes otherIv;  // an IV of another size
  ByteView iv;
  std::string body;  // C || T
  uint8_t cipherMac[BODY_CIPHER_MAC_SIZE] = {};
};

// Ok (with the MAC of C), NotBase64 or TooShort. The usual envelope (an IV of 16 bytes, no white
// space) is decoded a run at a time, each run's share of C fed to the MAC while it is in the cache
// and then appended to the body; any other is decoded whole and copied, with the same outcome.
DecryptStatus DecodeMessage(std::string_view envelope, size_t ivSize, ByteView key, Message& message) {
  const std::optional<size_t> size = Base64DecodedSize(envelope);
  if (ivSize == BODY_CIPHER_IV_SIZE && size && *size >= BODY_CIPHER_IV_SIZE + BODY_CIPHER_MAC_SIZE) {
    const size_t total = *size;
    const size_t cipherEnd = total - BODY_CIPHER_MAC_SIZE;
    message.body.reserve(total - BODY_CIPHER_IV_SIZE);
    HmacSha256Stream mac(key);
    size_t at = 0;  // where the run starts in IV || C || T
    const bool decoded = Base64DecodeRuns(envelope, [&](ByteView run) {
      const size_t ivPart = at < BODY_CIPHER_IV_SIZE ? std::min(BODY_CIPHER_IV_SIZE - at, run.size()) : 0;
      if (ivPart != 0) std::memcpy(message.ivBytes + at, run.data(), ivPart);
      const ByteView rest = run.subspan(ivPart);
      const size_t from = at + ivPart;
      if (from < cipherEnd) mac.Update(rest.first(std::min(rest.size(), cipherEnd - from)));
      message.body.append(reinterpret_cast<const char*>(rest.data()), rest.size());
      at += run.size();
    });
    if (decoded) {
      mac.FinalInto(message.cipherMac);
      message.iv = ByteView(message.ivBytes, BODY_CIPHER_IV_SIZE);
      return DecryptStatus::Ok;
    }
    message.body.clear();
    // Runs are refused only for a text that is no Base64, or one with white space: only the
    // latter is worth decoding whole.
    if (!Base64HasSpace(envelope)) return DecryptStatus::NotBase64;
  }
  const std::optional<Bytes> decoded = Base64Decode(envelope);
  if (!decoded) return DecryptStatus::NotBase64;
  if (decoded->size() < ivSize + BODY_CIPHER_MAC_SIZE) return DecryptStatus::TooShort;
  message.otherIv.assign(decoded->begin(), decoded->begin() + static_cast<std::ptrdiff_t>(ivSize));
  message.iv = message.otherIv;
  message.body.assign(reinterpret_cast<const char*>(decoded->data()) + ivSize, decoded->size() - ivSize);
  HmacSha256Into(key, AsBytes(message.body).first(message.body.size() - BODY_CIPHER_MAC_SIZE), message.cipherMac);
  return DecryptStatus::Ok;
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
  const Bytes key = DeriveKey(passPhrase);
  Message message;
  result.status = DecodeMessage(envelope, ivSize, key, message);
  if (result.status == DecryptStatus::NotBase64) result.error = "the input is not a valid Base64 text";
  if (!result.Ok()) return result;

  const size_t cipherSize = message.body.size() - BODY_CIPHER_MAC_SIZE;
  const ByteView mac = AsBytes(message.body).subspan(cipherSize);
  if (!ConstantTimeEquals(mac, ByteView(message.cipherMac, BODY_CIPHER_MAC_SIZE))) {
    result.status = DecryptStatus::MacMismatch;
    return result;
  }

  // C is deciphered where it lies and becomes the text it usually is.
  std::string plain = std::move(message.body);
  plain.resize(cipherSize);
  size_t checked = 0;
  try {
    checked = DecipherCheckingUtf8(key, message.iv, plain);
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
      result.text = unwrapped ? DecodeUtf8StripNuls(payload) : RepairUtf8StripNuls(std::move(plain), checked);
      break;
  }
  return result;
}

}  // namespace engine::crypto
