/*
 * Each operation builds its own OpenSSL context with Init, passes the data through Update and
 * frees the context on return or throw. The CBC chain lives in that context, so blocks must go in
 * in order but may be spread over several Update calls. Output written before a failure stays in
 * the caller's buffer.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once: the legacy EVP_aes_256_cbc() makes OpenSSL look the algorithm up on every init.
const EVP_CIPHER* Cipher() {
  // Kept for the life of the process and never freed. A failed fetch is remembered too, and every
  // call then takes the fallback.
  static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  return fetched ? fetched : EVP_aes_256_cbc();
}

CipherCtx Init(ByteView key, ByteView iv, bool encrypt) {
  // OpenSSL gets bare pointers without lengths, so the sizes have to be checked here.
  if (key.size() != AES256_KEY_SIZE) throw std::runtime_error("AES-256 key must be 32 bytes");
  if (iv.size() != AES_BLOCK_SIZE) throw std::runtime_error("AES-CBC IV must be 16 bytes");
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cannot create cipher context");
  if (EVP_CipherInit_ex2(ctx.get(), Cipher(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
    throw std::runtime_error("cipher init failed");
  }
  // With padding left on, decryption would hold back the last block and Update's size check would
  // fail.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  return ctx;
}

// Whole blocks only (no padding is set, so nothing is held back for a final call).
void Update(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t size, uint8_t* out) {
  if (size == 0) return;
  int written = 0;
  if (EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size)) != 1 ||
      static_cast<size_t>(written) != size) {
    throw std::runtime_error("cipher update failed");
  }
}

}  // namespace

void Aes256CbcEncryptZeroPaddedInto(ByteView key, ByteView iv, ByteView plain, uint8_t* out) {
  CipherCtx ctx = Init(key, iv, true);
  const size_t whole = plain.size() / AES_BLOCK_SIZE * AES_BLOCK_SIZE;
  Update(ctx.get(), plain.data(), whole, out);
  // For 20 plain bytes, whole is 16: the other 4 go into a zeroed block that is encrypted to out +
  // 16, making 32 bytes in all.
  if (whole < plain.size()) {
    uint8_t last[AES_BLOCK_SIZE] = {};
    std::memcpy(last, plain.data() + whole, plain.size() - whole);
    Update(ctx.get(), last, AES_BLOCK_SIZE, out + whole);
  }
}

Bytes Aes256CbcEncryptZeroPadded(ByteView key, ByteView iv, ByteView plain) {
  Bytes out(ZeroPaddedSize(plain.size()));
  Aes256CbcEncryptZeroPaddedInto(key, iv, plain, out.data());
  return out;
}

void Aes256CbcDecryptRawInto(ByteView key, ByteView iv, ByteView cipher, uint8_t* out) {
  CipherCtx ctx = Init(key, iv, false);
  if (cipher.size() % AES_BLOCK_SIZE != 0) throw std::runtime_error("AES-CBC input is not whole blocks");
  Update(ctx.get(), cipher.data(), cipher.size(), out);
}

void Aes256CbcDecryptRawInto(ByteView key, ByteView iv, ByteView cipher, uint8_t* out, size_t run,
                             const std::function<void(size_t done)>& deciphered) {
  CipherCtx ctx = Init(key, iv, false);
  if (cipher.size() % AES_BLOCK_SIZE != 0) throw std::runtime_error("AES-CBC input is not whole blocks");
  // A run of 40 becomes 32 and a run of 5 becomes 16; at least one block is needed for the loop to
  // advance.
  run = std::max(AES_BLOCK_SIZE, run / AES_BLOCK_SIZE * AES_BLOCK_SIZE);
  for (size_t done = 0; done < cipher.size();) {
    // The last run may be shorter but is still whole blocks, since the run and the total are both
    // multiples of 16.
    const size_t n = std::min(run, cipher.size() - done);
    Update(ctx.get(), cipher.data() + done, n, out + done);
    done += n;
    // Called after the bytes are written, with the running total rather than the run's size; an
    // empty input never gets here.
    if (deciphered) deciphered(done);
  }
}

Bytes Aes256CbcDecryptRaw(ByteView key, ByteView iv, ByteView cipher) {
  Bytes out(cipher.size());
  Aes256CbcDecryptRawInto(key, iv, cipher, out.data());
  return out;
}

}  // namespace engine::crypto
