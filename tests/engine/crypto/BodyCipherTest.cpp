// The body cipher's own edges: the input cap, Base64 decoding with and without white space, and
// the UTF-8 repair over long well-formed runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/BodyCipher.h"

namespace {

namespace crypto = engine::crypto;

constexpr std::string_view PASS = "UnitTestPhrase16";

TEST(BodyCipherTest, EnvelopeLongerThanTheCapIsRefusedBeforeDecoding) {
  const std::string envelope = crypto::EncryptEnvelope("hello", PASS);
  struct Case {
    const char* name;
    std::string input;
    size_t cap;
    crypto::DecryptStatus status;
  };
  const Case cases[] = {
      {"exactly the cap", envelope, envelope.size(), crypto::DecryptStatus::Ok},
      {"one over the cap", envelope, envelope.size() - 1, crypto::DecryptStatus::InputTooLarge},
      // Refused for its length, not read as Base64 at all.
      {"long junk", std::string(4096, '!'), 4095, crypto::DecryptStatus::InputTooLarge},
      {"junk within the cap", std::string(4096, '!'), 4096, crypto::DecryptStatus::NotBase64},
  };
  for (const auto& c : cases) {
    crypto::DecryptResult r = crypto::DecryptEnvelope(c.input, PASS, crypto::BODY_CIPHER_IV_SIZE, c.cap);
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.status == crypto::DecryptStatus::Ok) {
      EXPECT_EQ(r.text, "hello") << c.name;
    }
    if (c.status == crypto::DecryptStatus::InputTooLarge) {
      EXPECT_TRUE(r.text.empty()) << c.name;
      EXPECT_FALSE(r.error.empty()) << c.name;
    }
  }
}

TEST(BodyCipherTest, Base64DecodingIsStrictAndSkipsWhiteSpace) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"plain", "QUJDRA==", "ABCD"},
      {"one pad", "QUJDREU=", "ABCDE"},
      {"no pad", "QUJDREVG", "ABCDEF"},
      {"empty", "", ""},
      {"white space everywhere", " QU\tJD\r\nRA= =\n", "ABCD"},
      {"only white space", " \n ", ""},
      {"pad in the middle", "QU=DRA==", std::nullopt},
      {"three pads", "QUJ===", std::nullopt},
      {"not a multiple of four", "QUJDR", std::nullopt},
      {"foreign character", "QUJD-A==", std::nullopt},
      {"non-ASCII", "QUJD\xC3\xA9==", std::nullopt},
      {"foreign character beside white space", "QUJD RA=*", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<crypto::Bytes> decoded = crypto::Base64Decode(c.text);
    ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.name;
    if (decoded) {
      EXPECT_EQ(crypto::ToString(*decoded), *c.bytes) << c.name;
    }
  }
}

TEST(BodyCipherTest, Utf8RepairAcrossLongWellFormedRuns) {
  const std::string R = "\xEF\xBF\xBD";
  const std::string ascii(37, 'a');
  const std::string korean = "\xED\x95\x9C\xEA\xB8\x80";
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"long ASCII", ascii + ascii, ascii + ascii},
      {"bad byte after a long run", ascii + "\xFF" + ascii, ascii + R + ascii},
      {"bad bytes at each end", "\x80" + ascii + korean + "\xC3", R + ascii + korean + R},
      {"mixed with trailing NULs", ascii + korean + ascii + std::string(20, '\0'), ascii + korean + ascii},
      {"NUL inside is kept", ascii + std::string(1, '\0') + "b", ascii + std::string(1, '\0') + "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crypto::DecodeUtf8StripNuls(crypto::AsBytes(c.bytes)), c.text) << c.name;
    crypto::DecryptResult r = crypto::DecryptEnvelope(crypto::EncryptEnvelope(c.bytes, PASS), PASS);
    EXPECT_EQ(r.text, c.text) << c.name;
  }
}

}  // namespace
