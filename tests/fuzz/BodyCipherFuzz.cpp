// libFuzzer target for the decipher path that server replies and the table cache reach: any text
// handed to DecryptEnvelope, and any bytes handed to GzipInflate, must give a defined result,
// never a crash. Arbitrary text almost never carries a valid MAC, so the input is also sealed
// under a fixed pass phrase and deciphered again: that drives the cipher, the gzip detection
// ("H4sI" and the raw magic) and inflation with fuzzer-chosen plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/Gzip.h"

namespace {

namespace crypto = engine::crypto;

constexpr std::string_view PASS_PHRASE = "FuzzPassPhrase16";
constexpr size_t MAX_INFLATED = 1u << 20;

void Check(bool ok) {
  if (!ok) std::abort();
}

// A failure carries no text.
void CheckResult(const crypto::DecryptResult& result) {
  if (!result.Ok()) Check(result.text.empty());
}

// A deterministic IV so every crash reproduces from its input alone.
void FixedIv(std::span<uint8_t> iv) {
  for (size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(i * 7 + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const crypto::ByteView bytes(data, size);

  CheckResult(crypto::DecryptEnvelope(input, PASS_PHRASE, crypto::BODY_CIPHER_IV_SIZE, MAX_INFLATED));

  const crypto::InflateResult inflated = crypto::GzipInflate(bytes, MAX_INFLATED);
  Check(inflated.status == crypto::InflateStatus::Inflated || inflated.bytes.empty());
  Check(inflated.bytes.size() <= MAX_INFLATED);
  Check((inflated.status == crypto::InflateStatus::NotGzip) == !crypto::HasGzipMagic(bytes));

  const std::string decoded = crypto::DecodeUtf8StripNuls(bytes);
  Check(crypto::DecodeUtf8StripNuls(crypto::AsBytes(decoded)) == decoded);

  const std::string sealed = crypto::EncryptEnvelope(input, PASS_PHRASE, crypto::BODY_CIPHER_IV_SIZE, FixedIv);
  const crypto::DecryptResult opened =
      crypto::DecryptEnvelope(sealed, PASS_PHRASE, crypto::BODY_CIPHER_IV_SIZE, MAX_INFLATED);
  CheckResult(opened);
  // Plain text that does not look like gzip comes back as its UTF-8 reading.
  if (!crypto::HasGzipMagic(bytes) && !input.starts_with("H4sI")) {
    Check(opened.Ok());
    Check(opened.text == decoded);
  }
  // The same text sent compressed, raw or as Base64 ("H4sI…"), reads back the same.
  const crypto::Bytes zipped = crypto::GzipCompress(bytes);
  for (const std::string& plain : {crypto::ToString(zipped), crypto::Base64Encode(zipped)}) {
    const crypto::DecryptResult unzipped = crypto::DecryptEnvelope(
        crypto::EncryptEnvelope(plain, PASS_PHRASE, crypto::BODY_CIPHER_IV_SIZE, FixedIv), PASS_PHRASE,
        crypto::BODY_CIPHER_IV_SIZE, MAX_INFLATED);
    Check(unzipped.Ok());
    Check(unzipped.text == decoded);
  }
  // Any other pass phrase must fail the MAC.
  Check(crypto::DecryptEnvelope(sealed, "OtherPassPhrase!").status == crypto::DecryptStatus::MacMismatch);
  return 0;
}
