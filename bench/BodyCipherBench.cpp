// The body cipher (EncryptEnvelope / DecryptEnvelope) against the same work done with raw
// OpenSSL calls (EVP AES-256-CBC, HMAC-SHA256 through EVP_MAC, EVP Base64), the algorithms
// fetched once, on the same text at 1 KiB, 64 KiB and 1 MiB.
#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchGoals.h"
#include "engine/crypto/BodyCipher.h"

namespace {

// Both sides must use the same phrase, because BM_BodyCipher_OpenSslDecipherReference opens each
// side's envelopes with the other.
constexpr std::string_view kPassPhrase = "BenchPassPhrase1";

// A server reply of about `size` bytes: JSON rows with Korean names.
std::string ReplyText(size_t size) {
  // The text is exactly `size` bytes, which lets the benchmarks count range(0) as the bytes
  // processed. Rows are added until the length is reached and the surplus is cut, so the JSON is
  // left unclosed.
  std::string text = "{\"datas\":[";
  for (int i = 0; text.size() < size; ++i)
    text += "{\"id\":" + std::to_string(i) + ",\"name\":\"강철 방패 " + std::to_string(i) +
            "\",\"desc\":\"Blocks incoming damage for a short time.\",\"value\":" + std::to_string(i * 37 % 1000) + "},";
  text.resize(size);
  // The cut can fall inside a three-byte Korean character. Trailing bytes with the high bit set
  // become spaces, so the text stays valid UTF-8 without changing length.
  for (size_t i = text.size(); i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0x80); --i) text[i - 1] = ' ';
  return text;
}

// ---- the reference: the same envelope with OpenSSL calls only ----
struct Algorithms {
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  ~Algorithms() {
    EVP_CIPHER_free(aes);
    EVP_MAC_free(hmac);
    EVP_MD_free(sha256);
  }
};
// Built on the first call and kept until exit, so later calls do not pay for the fetches.
const Algorithms& Algs() {
  static const Algorithms algs;
  return algs;
}

// Nothing here catches the exception, so a failed OpenSSL call ends the run instead of yielding a
// figure.
void Check(bool ok) {
  if (!ok) throw std::runtime_error("OpenSSL call failed");
}

// The key is the SHA-256 digest of the phrase, whose 32 bytes are just what AES-256 takes. Mac
// uses the same key. It is derived again for each envelope, so that cost is part of the
// reference's time.
void DeriveKey(unsigned char key[32]) {
  unsigned int n = 0;
  Check(EVP_Digest(kPassPhrase.data(), kPassPhrase.size(), key, &n, Algs().sha256, nullptr) == 1);
}

void Mac(const unsigned char key[32], const unsigned char* data, size_t size, unsigned char out[32]) {
  EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(Algs().hmac);
  char digest[] = "SHA256";
  // A length of 0 makes OpenSSL measure the string itself.
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
  size_t n = 0;
  Check(EVP_MAC_init(ctx, key, 32, params) == 1 && EVP_MAC_update(ctx, data, size) == 1 &&
        EVP_MAC_final(ctx, out, &n, 32) == 1);
  EVP_MAC_CTX_free(ctx);
}

// `size` must be a multiple of 16. With padding off, EVP_CipherUpdate writes every block at once,
// so no final call is needed. With padding on, decryption would hold back the last block.
void Cbc(const unsigned char key[32], const unsigned char* iv, const unsigned char* in, size_t size,
         unsigned char* out, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  Check(EVP_CipherInit_ex2(ctx, Algs().aes, key, iv, encrypt ? 1 : 0, nullptr) == 1);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  Check(EVP_CipherUpdate(ctx, out, &n, in, static_cast<int>(size)) == 1);
  EVP_CIPHER_CTX_free(ctx);
}

// Builds IV (16 bytes), ciphertext, then MAC (32 bytes), and encodes the whole as Base64. 1,024
// bytes of text give a 1,072-byte message and 1,432 characters.
std::string ReferenceEncipher(std::string_view plain) {
  unsigned char key[32];
  DeriveKey(key);
  const size_t padded = (plain.size() + 15) / 16 * 16;
  std::vector<unsigned char> message(16 + padded + 32);
  Check(RAND_bytes(message.data(), 16) == 1);
  const size_t whole = plain.size() / 16 * 16;
  Cbc(key, message.data(), reinterpret_cast<const unsigned char*>(plain.data()), whole, message.data() + 16, true);
  // CBC chains through the previous ciphertext block, which starts at message + whole because the
  // ciphertext itself starts at 16. For 20 bytes, whole is 16 and padded 32: the second call takes
  // its IV from offset 16 and writes at 32. With whole at 0, that offset is the IV itself. The
  // benchmarked sizes are multiples of 16 and skip this branch.
  if (whole < padded) {  // the zero-filled last block continues the chain
    unsigned char last[16] = {};
    std::memcpy(last, plain.data() + whole, plain.size() - whole);
    Cbc(key, message.data() + whole, last, 16, message.data() + 16 + whole, true);
  }
  Mac(key, message.data() + 16, padded, message.data() + 16 + padded);
  // The extra byte is for the terminating NUL EVP_EncodeBlock writes; its return value leaves it
  // out, so the resize drops it.
  std::string out(4 * ((message.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), message.data(),
                                static_cast<int>(message.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string ReferenceDecipher(std::string_view envelope) {
  std::vector<unsigned char> message(envelope.size() / 4 * 3);
  const int n = EVP_DecodeBlock(message.data(), reinterpret_cast<const unsigned char*>(envelope.data()),
                                static_cast<int>(envelope.size()));
  Check(n >= 0);
  size_t size = static_cast<size_t>(n);
  // EVP_DecodeBlock counts padding characters as zero bytes. 1,432 characters ending in "=="
  // decode to 1,074, and taking off 2 restores 1,072; otherwise the MAC would be read from the
  // wrong offset.
  if (envelope.ends_with("==")) size -= 2;
  else if (envelope.ends_with("=")) size -= 1;
  // 48 is the IV plus the MAC; a smaller size would wrap the unsigned subtraction below.
  Check(size >= 48);
  unsigned char key[32], mac[32];
  DeriveKey(key);
  const size_t cipherSize = size - 48;
  Mac(key, message.data() + 16, cipherSize, mac);
  Check(CRYPTO_memcmp(mac, message.data() + 16 + cipherSize, 32) == 0);
  std::string plain(cipherSize, '\0');
  Cbc(key, message.data(), message.data() + 16, cipherSize, reinterpret_cast<unsigned char*>(plain.data()), false);
  // Removes the zero fill, so a text must not itself end in NUL bytes. If all bytes are zero, npos
  // + 1 is 0 and the result is empty.
  plain.resize(plain.find_last_not_of('\0') + 1);
  return plain;
}

// ---- benchmarks ----
void BM_BodyCipher_Encipher(benchmark::State& state) {
  const std::string plain = ReplyText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::crypto::EncryptEnvelope(plain, kPassPhrase));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_BodyCipher_Decipher(benchmark::State& state) {
  const std::string plain = ReplyText(static_cast<size_t>(state.range(0)));
  const std::string envelope = engine::crypto::EncryptEnvelope(plain, kPassPhrase);
  // Checked before timing; after SkipWithError the loop does not run and CollectingReporter keeps
  // no figure.
  if (engine::crypto::DecryptEnvelope(envelope, kPassPhrase).text != plain) state.SkipWithError("round trip failed");
  for (auto _ : state) benchmark::DoNotOptimize(engine::crypto::DecryptEnvelope(envelope, kPassPhrase));
  // Counts plaintext bytes, not the longer Base64, so rates compare with enciphering.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_BodyCipher_OpenSslEncipherReference(benchmark::State& state) {
  const std::string plain = ReplyText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReferenceEncipher(plain));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_BodyCipher_OpenSslDecipherReference(benchmark::State& state) {
  const std::string plain = ReplyText(static_cast<size_t>(state.range(0)));
  const std::string envelope = engine::crypto::EncryptEnvelope(plain, kPassPhrase);
  // The random IV makes envelopes differ each time, so the formats are compared by opening them:
  // the engine's by the reference, the reference's by itself, and the reference's by the engine.
  if (ReferenceDecipher(envelope) != plain || ReferenceDecipher(ReferenceEncipher(plain)) != plain ||
      engine::crypto::DecryptEnvelope(ReferenceEncipher(plain), kPassPhrase).text != plain)
    state.SkipWithError("the reference does not match the body cipher");
  for (auto _ : state) benchmark::DoNotOptimize(ReferenceDecipher(envelope));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Starts without an arrow because each use supplies it. The sizes become the name suffixes /1024,
// /65536 and /1048576, which the goals below must repeat exactly to be found.
#define BODY_CIPHER_SIZES Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)
BENCHMARK(BM_BodyCipher_Encipher)->BODY_CIPHER_SIZES;
BENCHMARK(BM_BodyCipher_OpenSslEncipherReference)->BODY_CIPHER_SIZES;
BENCHMARK(BM_BodyCipher_Decipher)->BODY_CIPHER_SIZES;
BENCHMARK(BM_BodyCipher_OpenSslDecipherReference)->BODY_CIPHER_SIZES;

// The ratio is reference time over cipher time: at 0.7, a reference of 7 us allows the cipher 10
// us.
BENCH_GOAL({"body cipher encipher 1 KiB vs OpenSSL", "BM_BodyCipher_Encipher/1024",
            "BM_BodyCipher_OpenSslEncipherReference/1024", bench::GoalKind::MinSpeedRatio, 0.7});
BENCH_GOAL({"body cipher encipher 64 KiB vs OpenSSL", "BM_BodyCipher_Encipher/65536",
            "BM_BodyCipher_OpenSslEncipherReference/65536", bench::GoalKind::MinSpeedRatio, 0.7});
BENCH_GOAL({"body cipher encipher 1 MiB vs OpenSSL", "BM_BodyCipher_Encipher/1048576",
            "BM_BodyCipher_OpenSslEncipherReference/1048576", bench::GoalKind::MinSpeedRatio, 0.7});
// Deciphering is held closer: at 0.95, a reference of 9.5 us allows 10 us.
BENCH_GOAL({"body cipher decipher 1 KiB vs OpenSSL", "BM_BodyCipher_Decipher/1024",
            "BM_BodyCipher_OpenSslDecipherReference/1024", bench::GoalKind::MinSpeedRatio, 0.95});
BENCH_GOAL({"body cipher decipher 64 KiB vs OpenSSL", "BM_BodyCipher_Decipher/65536",
            "BM_BodyCipher_OpenSslDecipherReference/65536", bench::GoalKind::MinSpeedRatio, 0.95});
BENCH_GOAL({"body cipher decipher 1 MiB vs OpenSSL", "BM_BodyCipher_Decipher/1048576",
            "BM_BodyCipher_OpenSslDecipherReference/1048576", bench::GoalKind::MinSpeedRatio, 0.95});

}  // namespace
