#pragma once
// SHA-256 and HMAC-SHA256 over OpenSSL libcrypto (the algorithms fetched once per process), plus
// a constant-time comparison for MACs.

#include "engine/crypto/Bytes.h"

struct evp_mac_ctx_st;

namespace engine::crypto {

inline constexpr size_t SHA256_SIZE = 32;

Bytes Sha256(ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);
// The same into `out`, which holds SHA256_SIZE bytes.
void HmacSha256Into(ByteView key, ByteView data, uint8_t* out);

// HMAC-SHA256 over data handed over in pieces, each of which can be taken while it is still in
// the cache. Throws std::runtime_error where OpenSSL fails. A finished one leaves its OpenSSL
// context to the next on the same thread.
class HmacSha256Stream {
 public:
  explicit HmacSha256Stream(ByteView key);
  ~HmacSha256Stream();
  HmacSha256Stream(const HmacSha256Stream&) = delete;
  HmacSha256Stream& operator=(const HmacSha256Stream&) = delete;

  void Update(ByteView data);
  // The MAC of everything handed over, into `out`, which holds SHA256_SIZE bytes.
  void FinalInto(uint8_t* out);

 private:
  evp_mac_ctx_st* ctx_;
  bool finished_ = false;
};

// True when both buffers have the same length and the same bytes. The time taken depends only
// on the length, never on where the first difference lies.
bool ConstantTimeEquals(ByteView a, ByteView b);

}  // namespace engine::crypto
