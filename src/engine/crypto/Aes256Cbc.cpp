#include "engine/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Bytes RunCbc(ByteView key, ByteView iv, ByteView input, bool encrypt) {
  if (key.size() != AES256_KEY_SIZE) throw std::runtime_error("AES-256 key must be 32 bytes");
  if (iv.size() != AES_BLOCK_SIZE) throw std::runtime_error("AES-CBC IV must be 16 bytes");
  if (input.size() % AES_BLOCK_SIZE != 0) throw std::runtime_error("AES-CBC input is not whole blocks");

  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cannot create cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("cipher init failed");
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);

  Bytes output(input.size() + AES_BLOCK_SIZE);
  int written = 0;
  int total = 0;
  if (!input.empty()) {
    if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
      throw std::runtime_error("cipher update failed");
    }
    total = written;
  }
  if (EVP_CipherFinal_ex(ctx.get(), output.data() + total, &written) != 1) {
    throw std::runtime_error("cipher final failed");
  }
  total += written;
  output.resize(static_cast<size_t>(total));
  return output;
}

}  // namespace

Bytes Aes256CbcEncryptZeroPadded(ByteView key, ByteView iv, ByteView plain) {
  Bytes padded(plain.begin(), plain.end());
  size_t remainder = padded.size() % AES_BLOCK_SIZE;
  if (remainder != 0) padded.resize(padded.size() + (AES_BLOCK_SIZE - remainder), 0);
  return RunCbc(key, iv, padded, true);
}

Bytes Aes256CbcDecryptRaw(ByteView key, ByteView iv, ByteView cipher) { return RunCbc(key, iv, cipher, false); }

}  // namespace engine::crypto
