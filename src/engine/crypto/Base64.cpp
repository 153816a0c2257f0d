#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine::crypto {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decoded a run of groups at a time. OpenSSL refuses every other foreign character, but reads "="
// as "A": none may stand before the padding, which is looked for once the run is decoded, while
// its characters are still in the cache. A run comes back short when OpenSSL trimmed white space
// or "-" at either of its ends: in the middle of the text they are foreign, at its ends not ours
// to skip here.
constexpr size_t RUN = 16 * 1024;  // a multiple of four
constexpr size_t RUN_BYTES = RUN / 4 * 3;

// For whole groups of four no longer than OpenSSL takes, the "=" at the end (0, 1 or 2); else no value.
std::optional<size_t> CompactPadding(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  if (text.empty() || text.back() != '=') return 0;
  return text[text.size() - 2] == '=' ? 2 : 1;
}

// The run of `text` from `at` (at most RUN characters) into `out` (three bytes per four); false
// when it is not alphabet characters, "=" among them only at or past `body`.
bool DecodeRun(std::string_view text, size_t at, size_t body, uint8_t* out) {
  const size_t n = std::min(RUN, text.size() - at);
  const int written =
      EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
  if (written < 0 || static_cast<size_t>(written) != n / 4 * 3) return false;
  return at >= body || std::memchr(text.data() + at, '=', std::min(n, body - at)) == nullptr;
}

// The text is whole groups of four: alphabet characters with at most two "=" at the end. `out`
// holds text.size() / 4 * 3 bytes; returns how many are decoded.
std::optional<size_t> DecodeCompactInto(std::string_view text, uint8_t* out) {
  const std::optional<size_t> padding = CompactPadding(text);
  if (!padding) return std::nullopt;
  for (size_t at = 0; at < text.size(); at += RUN) {
    if (!DecodeRun(text, at, text.size() - *padding, out + at / 4 * 3)) return std::nullopt;
  }
  return text.size() / 4 * 3 - *padding;
}

// Base64Decode into `out`, which holds text.size() / 4 * 3 bytes: the decoded size, or no value.
std::optional<size_t> DecodeInto(std::string_view text, uint8_t* out) {
  // The usual text has no white space: decoded where it lies, without a copy.
  if (std::optional<size_t> direct = DecodeCompactInto(text, out)) return direct;
  if (!Base64HasSpace(text)) return std::nullopt;
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) compact.push_back(c);
  }
  return DecodeCompactInto(compact, out);
}

}  // namespace

std::string Base64Encode(ByteView data) {
  if (data.empty()) return {};
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

std::optional<size_t> Base64DecodedSize(std::string_view text) {
  const std::optional<size_t> padding = CompactPadding(text);
  if (!padding) return std::nullopt;
  return text.size() / 4 * 3 - *padding;
}

bool Base64HasSpace(std::string_view text) {
  bool hasSpace = false;
  for (char c : text) hasSpace |= IsSpace(c);
  return hasSpace;
}

bool Base64DecodeRuns(std::string_view text, const std::function<void(ByteView)>& take) {
  const std::optional<size_t> padding = CompactPadding(text);
  if (!padding) return false;
  const size_t total = text.size() / 4 * 3 - *padding;
  uint8_t run[RUN_BYTES];
  for (size_t at = 0; at < text.size(); at += RUN) {
    if (!DecodeRun(text, at, text.size() - *padding, run)) return false;
    const size_t from = at / 4 * 3;
    take(ByteView(run, std::min(RUN_BYTES, total - from)));
  }
  return true;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  Bytes out(text.size() / 4 * 3);
  const std::optional<size_t> size = DecodeInto(text, out.data());
  if (!size) return std::nullopt;
  out.resize(*size);
  return out;
}

}  // namespace engine::crypto
