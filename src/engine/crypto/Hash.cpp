#include "engine/crypto/Hash.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <utility>

namespace engine::crypto {
namespace {

// Fetched once: the legacy EVP_sha256() makes OpenSSL look the algorithm up on every use.
const EVP_MD* Sha256Md() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return fetched ? fetched : EVP_sha256();
}

EVP_MAC* HmacAlgorithm() {
  static EVP_MAC* const fetched = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  return fetched;
}

// An empty key or message still needs a valid pointer.
constexpr uint8_t EMPTY = 0;

// A finished MAC context a thread keeps for its next MAC: a new one costs an allocation and a
// look-up of its digest by name, a third of the time of a MAC over 1 KiB. Each new key replaces
// the one it held; it is wiped when freed.
struct SpareContext {
  EVP_MAC_CTX* ctx = nullptr;
  ~SpareContext() { EVP_MAC_CTX_free(ctx); }
};
SpareContext& SpareMacContext() {
  thread_local SpareContext spare;
  return spare;
}

}  // namespace

Bytes Sha256(ByteView data) {
  Bytes digest(SHA256_SIZE);
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, Sha256Md(), nullptr) != 1 ||
      length != SHA256_SIZE) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

HmacSha256Stream::HmacSha256Stream(ByteView key) : ctx_(std::exchange(SpareMacContext().ctx, nullptr)) {
  // A kept context has its digest; a new one is told it by name.
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
  const OSSL_PARAM* set = nullptr;
  if (ctx_ == nullptr) {
    EVP_MAC* hmac = HmacAlgorithm();
    ctx_ = hmac ? EVP_MAC_CTX_new(hmac) : nullptr;
    if (ctx_ == nullptr) throw std::runtime_error("HMAC-SHA256 failed");
    set = params;
  }
  if (EVP_MAC_init(ctx_, key.empty() ? &EMPTY : key.data(), key.size(), set) != 1) {
    EVP_MAC_CTX_free(ctx_);
    throw std::runtime_error("HMAC-SHA256 failed");
  }
}

HmacSha256Stream::~HmacSha256Stream() {
  SpareContext& spare = SpareMacContext();
  if (finished_ && spare.ctx == nullptr) {
    spare.ctx = ctx_;
  } else {
    EVP_MAC_CTX_free(ctx_);
  }
}

void HmacSha256Stream::Update(ByteView data) {
  if (EVP_MAC_update(ctx_, data.empty() ? &EMPTY : data.data(), data.size()) != 1) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
}

void HmacSha256Stream::FinalInto(uint8_t* out) {
  size_t length = 0;
  if (EVP_MAC_final(ctx_, out, &length, SHA256_SIZE) != 1 || length != SHA256_SIZE) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  finished_ = true;
}

void HmacSha256Into(ByteView key, ByteView data, uint8_t* out) {
  HmacSha256Stream mac(key);
  mac.Update(data);
  mac.FinalInto(out);
}

Bytes HmacSha256(ByteView key, ByteView data) {
  Bytes mac(SHA256_SIZE);
  HmacSha256Into(key, data, mac.data());
  return mac;
}

bool ConstantTimeEquals(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::crypto
