#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace engine::crypto {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text is whole groups of four: alphabet characters with at most two "=" at the end.
std::optional<Bytes> DecodeCompact(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  if (text.empty()) return Bytes{};
  size_t padding = 0;
  if (text.back() == '=') {
    ++padding;
    if (text[text.size() - 2] == '=') ++padding;
  }
  // Decoded a run of groups at a time, each looked at while it is still in the cache. OpenSSL
  // refuses every other foreign character, but reads "=" as "A": none may stand before the
  // padding. A run comes back short when OpenSSL trimmed white space or "-" at either of its
  // ends: in the middle of the text they are foreign, at its ends not ours to skip here.
  constexpr size_t RUN = 16 * 1024;  // a multiple of four
  const size_t body = text.size() - padding;
  Bytes out(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += RUN) {
    const size_t n = std::min(RUN, text.size() - at);
    if (at < body && text.substr(at, std::min(n, body - at)).find('=') != std::string_view::npos) return std::nullopt;
    const int written = EVP_DecodeBlock(out.data() + at / 4 * 3, reinterpret_cast<const unsigned char*>(text.data() + at),
                                        static_cast<int>(n));
    if (written < 0 || static_cast<size_t>(written) != n / 4 * 3) return std::nullopt;
  }
  out.resize(out.size() - padding);
  return out;
}

}  // namespace

std::string Base64Encode(ByteView data) {
  if (data.empty()) return {};
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  // The usual text has no white space: decoded where it lies, without a copy.
  if (std::optional<Bytes> direct = DecodeCompact(text)) return direct;
  bool hasSpace = false;
  for (char c : text) hasSpace |= IsSpace(c);
  if (!hasSpace) return std::nullopt;
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) compact.push_back(c);
  }
  return DecodeCompact(compact);
}

}  // namespace engine::crypto
