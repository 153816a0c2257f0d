#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORDAN_BASE64_AVX2 1
#else
#define VORDAN_BASE64_AVX2 0
#endif

namespace engine::crypto {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr uint8_t NOT_ALPHABET = 0xFF;

// The six-bit value of each character of the alphabet; NOT_ALPHABET for every other ("=" too).
constexpr std::array<uint8_t, 256> DECODE_TABLE = [] {
  std::array<uint8_t, 256> table{};
  table.fill(NOT_ALPHABET);
  constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < ALPHABET.size(); ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<uint8_t>(i);
  return table;
}();

// Groups of four alphabet characters from `in` into three bytes each at `out`; false when a
// character is outside the alphabet.
bool DecodeGroups(const char* in, size_t groups, uint8_t* out) {
  uint8_t seen = 0;
  for (size_t g = 0; g < groups; ++g, in += 4, out += 3) {
    const uint8_t a = DECODE_TABLE[static_cast<uint8_t>(in[0])];
    const uint8_t b = DECODE_TABLE[static_cast<uint8_t>(in[1])];
    const uint8_t c = DECODE_TABLE[static_cast<uint8_t>(in[2])];
    const uint8_t d = DECODE_TABLE[static_cast<uint8_t>(in[3])];
    seen |= a | b | c | d;
    out[0] = static_cast<uint8_t>(a << 2 | b >> 4);
    out[1] = static_cast<uint8_t>(b << 4 | c >> 2);
    out[2] = static_cast<uint8_t>(c << 6 | d);
  }
  return (seen & 0x80) == 0;
}

#if VORDAN_BASE64_AVX2
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// 32 characters at a time while the 32 bytes each block stores fit in `out` (24 of them are its
// own). A character's class comes from two 16-entry tables, one for each nibble: it lies outside
// the alphabet where both share a bit. Its value is the character plus an offset chosen by its
// high nibble ("/" shares the nibble of "+" but not its offset). Returns the characters done;
// `ok` turns false when one of them is outside the alphabet.
__attribute__((target("avx2"))) size_t DecodeBlocksAvx2(const char* in, size_t size, uint8_t* out, bool& ok) {
  const __m256i lowClass = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                            0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                            0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i highClass = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  const __m256i offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4, -65,
                                           -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  // The 24 bits of each group of four into its first three bytes, high byte first, in each lane;
  // then the two lanes' 12 bytes side by side.
  const __m256i packBytes = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4,
                                             10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i packLanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  __m256i faults = _mm256_setzero_si256();
  size_t done = 0;
  for (; done + 32 <= size && done / 4 * 3 + 32 <= size / 4 * 3; done += 32) {
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), nibble);
    const __m256i low = _mm256_and_si256(text, nibble);
    faults = _mm256_or_si256(faults, _mm256_and_si256(_mm256_shuffle_epi8(lowClass, low),
                                                      _mm256_shuffle_epi8(highClass, high)));
    const __m256i slash = _mm256_cmpeq_epi8(text, _mm256_set1_epi8('/'));
    const __m256i values = _mm256_add_epi8(text, _mm256_shuffle_epi8(offsets, _mm256_add_epi8(slash, high)));
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, packBytes), packLanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done / 4 * 3), packed);
  }
  ok = ok && _mm256_testz_si256(faults, faults);
  return done;
}
#endif

// The text is whole groups of four: alphabet characters with at most two "=" at the end. `out`
// holds text.size() / 4 * 3 bytes; returns how many are decoded.
std::optional<size_t> DecodeCompactInto(std::string_view text, uint8_t* out) {
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  if (text.empty()) return 0;
  size_t padding = 0;
  if (text.back() == '=') {
    ++padding;
    if (text[text.size() - 2] == '=') ++padding;
  }
  // The groups before a padded last one, then that one with "=" read as "A".
  const size_t whole = padding == 0 ? text.size() : text.size() - 4;
  bool ok = true;
  size_t done = 0;
#if VORDAN_BASE64_AVX2
  if (HasAvx2()) done = DecodeBlocksAvx2(text.data(), whole, out, ok);
#endif
  ok = DecodeGroups(text.data() + done, (whole - done) / 4, out + done / 4 * 3) && ok;
  if (padding != 0) {
    char last[4] = {text[whole], text[whole + 1], padding == 2 ? 'A' : text[whole + 2], 'A'};
    ok = DecodeGroups(last, 1, out + whole / 4 * 3) && ok;
  }
  if (!ok) return std::nullopt;
  return text.size() / 4 * 3 - padding;
}

}  // namespace

std::string Base64Encode(ByteView data) {
  if (data.empty()) return {};
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

std::optional<size_t> Base64DecodeInto(std::string_view text, uint8_t* out) {
  // The usual text has no white space: decoded where it lies, without a copy.
  if (std::optional<size_t> direct = DecodeCompactInto(text, out)) return direct;
  bool hasSpace = false;
  for (char c : text) hasSpace |= IsSpace(c);
  if (!hasSpace) return std::nullopt;
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) compact.push_back(c);
  }
  return DecodeCompactInto(compact, out);
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  Bytes out(Base64DecodedCapacity(text));
  const std::optional<size_t> size = Base64DecodeInto(text, out.data());
  if (!size) return std::nullopt;
  out.resize(*size);
  return out;
}

}  // namespace engine::crypto
