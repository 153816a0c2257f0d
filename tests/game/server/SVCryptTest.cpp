/*
 * Checks the encrypted envelope from both ends: texts are enciphered, the envelope is sometimes
 * altered, and the deciphered text and the error log are compared with what is expected. The raw
 * envelope is a 16-byte IV, the ciphertext C and a 32-byte MAC, all carried as Base64. Deciphering
 * also strips trailing NULs, inflates gzip content and repairs ill-formed UTF-8, so the later
 * tests feed those stages through the same call. Failures come back as an empty string, and the
 * log separates the kinds: a MAC mismatch or a short envelope is silent, while undecodable input,
 * a cipher error or an oversized reply is logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/Gzip.h"
#include "game/server/SVCrypt.h"
#include "support/LogCapture.h"

using game::SVCrypt;
namespace crypto = engine::crypto;

namespace {

constexpr const char* PASS = "TestPassPhrase16";
// The IV's length in bytes, not its value; a length of 8 is refused in a later test.
constexpr int32_t IV = 16;

// Base64 length of an envelope for a plain text of n UTF-8 bytes.
size_t EnvelopeLength(size_t n) {
  // Zero fill adds nothing to a text that already ends on a block: n = 16 gives 16 + 16 + 32 = 64
  // raw bytes and 88 characters, while n = 17 needs a second block, so 80 bytes and 108
  // characters.
  size_t cipher = (n + 15) / 16 * 16;
  size_t raw = 16 + cipher + 32;
  return (raw + 2) / 3 * 4;
}

// Re-encodes an envelope with one byte of its decoded form flipped.
std::string FlipByte(const std::string& envelope, size_t indexFromStart) {
  // The envelope must be valid Base64, as the result is dereferenced unchecked; at() throws on an
  // index past the end.
  crypto::Bytes raw = *crypto::Base64Decode(envelope);
  raw.at(indexFromStart) ^= 0x01;
  return crypto::Base64Encode(raw);
}

std::string Enciphered(std::string_view plain) { return SVCrypt::AESEncrypt256(plain, PASS, IV); }

}  // namespace

// Computed independently with the openssl command line: key = SHA-256("TestPassPhrase16"),
// IV 00..0F, AES-256-CBC over the zero-filled text, HMAC-SHA256 of the ciphertext.
TEST(SVCryptTest, MatchesAKnownEnvelopeByteForByte) {
  const std::string plain = "{\"a\":\"b\xED\x95\x9C\"}";
  const std::string expected =
      "AAECAwQFBgcICQoLDA0OD5bNyzuAcPemScUHNsV31Od6s4BAOddVlRhLI12HbbdGkOX5aGVrL5uz+vPHlFKMPw==";
  // A fixed IV makes the output repeatable; AESEncrypt256 draws a new one on each call, so its
  // envelopes can't be compared with a constant.
  auto countingIv = [](std::span<uint8_t> iv) {
    for (size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(i);
  };
  EXPECT_EQ(crypto::EncryptEnvelope(plain, PASS, 16, countingIv), expected);
  EXPECT_EQ(SVCrypt::AESDecrypt256(expected, PASS, IV), plain);
}

TEST(SVCryptTest, RoundTripsEveryLengthUpTo64WithTheExpectedSize) {
  for (size_t n = 0; n <= 64; ++n) {
    std::string plain;
    for (size_t i = 0; i < n; ++i) plain.push_back(static_cast<char>('A' + i % 26));
    std::string envelope = Enciphered(plain);
    ASSERT_EQ(envelope.size(), EnvelopeLength(n)) << "length " << n;
    EXPECT_EQ(SVCrypt::AESDecrypt256(envelope, PASS, IV), plain) << "length " << n;
  }
  EXPECT_EQ(Enciphered(std::string(16, 'x')).size(), 88u);
  EXPECT_EQ(Enciphered(std::string(17, 'x')).size(), 108u);
  // An empty text still yields IV and MAC, 48 bytes or 64 characters, which tells it from the
  // empty string of a failed encryption.
  EXPECT_EQ(Enciphered("").size(), 64u);
}

TEST(SVCryptTest, SameTextTwiceGivesDifferentEnvelopesThatBothDecipher) {
  const std::string plain = "{\"message\":\"안녕하세요\"}";
  std::string first = Enciphered(plain);
  std::string second = Enciphered(plain);
  EXPECT_NE(first, second);
  EXPECT_EQ(SVCrypt::AESDecrypt256(first, PASS, IV), plain);
  EXPECT_EQ(SVCrypt::AESDecrypt256(second, PASS, IV), plain);
}

TEST(SVCryptTest, TrailingNulsAreRemoved) {
  // The explicit length keeps the NULs, which a plain literal would lose. Once enciphered they
  // look the same as the zero fill, so both are stripped.
  std::string plain("abc\0\0\0", 6);
  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered(plain), PASS, IV), "abc");
}

TEST(SVCryptTest, TamperedShortOrForeignEnvelopesGiveEmptyWithoutLog) {
  support::LogCapture logs;
  std::string envelope = Enciphered(std::string(40, 'q'));  // C is 48 bytes
  size_t rawSize = crypto::Base64Decode(envelope)->size();
  struct Case {
    const char* name;
    std::string input;
  };
  // The raw envelope is 16 + 48 + 32 = 96 bytes, so C spans bytes 16 to 63 and rawSize - 33 is its
  // last. The 47-byte case is one short of an IV plus a MAC.
  const Case cases[] = {
      {"last byte of T", FlipByte(envelope, rawSize - 1)},
      {"first byte of C", FlipByte(envelope, 16)},
      {"last byte of C", FlipByte(envelope, rawSize - 33)},
      {"47 bytes", crypto::Base64Encode(crypto::Bytes(47, 0x5A))},
      {"empty", ""},
      {"other pass phrase", SVCrypt::AESEncrypt256("secret", "OtherPassPhrase!", IV)},
  };
  for (const auto& c : cases) EXPECT_EQ(SVCrypt::AESDecrypt256(c.input, PASS, IV), "") << c.name;
  EXPECT_TRUE(logs.errors().empty());
}

// CBC XORs the IV into the first block after decryption, so one flipped IV bit turns '0' into '1'
// there and leaves the second block intact.
TEST(SVCryptTest, ChangedIvStillPassesTheMacButGarblesTheFirstBlock) {
  // The MAC covers C alone, as the server expects; the IV only shapes the first block.
  std::string envelope = Enciphered("0123456789abcdef-second-block!!!");
  std::string text = SVCrypt::AESDecrypt256(FlipByte(envelope, 0), PASS, IV);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(text.size() - 16), "-second-block!!!");
  EXPECT_NE(text.substr(0, 1), "0");
}

TEST(SVCryptTest, BrokenInputIsLoggedAndGivesEmpty) {
  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"not Base64", "this is not base64!"},
      {"bad padding", "QUJD=A=="},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so an error logged by one can't satisfy the next.
    support::LogCapture logs;
    EXPECT_EQ(SVCrypt::AESDecrypt256(c.input, PASS, IV), "") << c.name;
    EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] AES 복호화 오류: ")) << c.name;
  }
  support::LogCapture logs;
  EXPECT_EQ(SVCrypt::AESEncrypt256("x", PASS, 8), "");
  EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] AES 암호화 오류: "));
}

// The envelope is long enough and its MAC matches, so it gets past both silent rejections and
// fails in the cipher step, which does log.
TEST(SVCryptTest, CiphertextThatIsNotWholeBlocksIsACipherError) {
  // A MAC that matches a 20-byte C: only someone with the key can make this, but it must not crash.
  crypto::Bytes iv(16, 1);
  crypto::Bytes cipher(20, 7);
  crypto::Bytes mac = SVCrypt::GenerateNewHMAC(PASS, cipher);
  crypto::Bytes raw = iv;
  raw.insert(raw.end(), cipher.begin(), cipher.end());
  raw.insert(raw.end(), mac.begin(), mac.end());
  support::LogCapture logs;
  EXPECT_EQ(SVCrypt::AESDecrypt256(crypto::Base64Encode(raw), PASS, IV), "");
  EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] AES 복호화 오류: "));
}

TEST(SVCryptTest, GzipRepliesAreInflated) {
  const std::string json = "{\"code\":0,\"hasError\":false,\"data\":{\"name\":\"스테이지\",\"list\":[1,2,3,4,5,6,7,8]}}";
  crypto::Bytes gz = crypto::GzipCompress(crypto::AsBytes(json));
  std::string base64Form = crypto::Base64Encode(gz);
  // "H4sI" is how the gzip header bytes 1F 8B 08 read in Base64.
  ASSERT_TRUE(base64Form.starts_with("H4sI"));

  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered(base64Form), PASS, IV), json);
  // Raw gzip ends with the text's size as four little-endian bytes, the upper ones zero for a text
  // this short, so NUL stripping must not stop it from inflating.
  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered(crypto::ToString(gz)), PASS, IV), json);
}

TEST(SVCryptTest, GzipLookalikesAreReturnedAsDeciphered) {
  support::LogCapture logs;
  // Starts like Base64 gzip but is not Base64.
  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered("H4sI not base64 at all"), PASS, IV), "H4sI not base64 at all");
  // Valid Base64 that starts "H4sI" but holds a broken stream.
  std::string brokenStream = crypto::Base64Encode(crypto::Bytes{0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02, 0x03, 0x04});
  ASSERT_TRUE(brokenStream.starts_with("H4sI"));
  std::string deciphered = SVCrypt::AESDecrypt256(Enciphered(brokenStream), PASS, IV);
  EXPECT_FALSE(deciphered.empty());
  EXPECT_TRUE(logs.errors().empty());

  // Starts as true so that the check below proves the call itself clears it.
  bool wasGzip = true;
  crypto::Bytes notGzip{'a', 'b'};
  EXPECT_EQ(SVCrypt::TryDecompressGzip(notGzip, wasGzip), notGzip);
  EXPECT_FALSE(wasGzip);
  crypto::Bytes broken{0x1F, 0x8B, 0x00};
  wasGzip = true;
  EXPECT_EQ(SVCrypt::TryDecompressGzip(broken, wasGzip), broken);
  EXPECT_FALSE(wasGzip);
}

TEST(SVCryptTest, ReplyInflatingPastTheCapIsRefused) {
  std::string huge(SVCrypt::MAX_INFLATED_BYTES + 1, ' ');
  crypto::Bytes gz = crypto::GzipCompress(crypto::AsBytes(huge));
  // Frees the large text before deciphering; only its small compressed form is needed from here.
  huge.clear();
  huge.shrink_to_fit();

  support::LogCapture logs;
  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered(crypto::Base64Encode(gz)), PASS, IV), "");
  EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] AES 복호화 오류: "));

  bool wasGzip = false;
  EXPECT_TRUE(SVCrypt::TryDecompressGzip(gz, wasGzip).empty());
  // The flag separates the two outcomes: true with empty bytes means gzip over the cap, false
  // means the input came back unchanged.
  EXPECT_TRUE(wasGzip);
  EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] 압축 해제 크기"));
}

TEST(SVCryptTest, TextLongerThanTheInflateCapIsRefusedAndLogged) {
  support::LogCapture logs;
  EXPECT_EQ(SVCrypt::AESDecrypt256(std::string(SVCrypt::MAX_INFLATED_BYTES + 1, 'A'), PASS, IV), "");
  EXPECT_TRUE(logs.AnyErrorStartsWith("[SVCrypt] AES 복호화 오류: "));
}

TEST(SVCryptTest, InflateCapIsExact) {
  crypto::Bytes gz = crypto::GzipCompress(crypto::Bytes(1000, 'z'));
  EXPECT_EQ(crypto::GzipInflate(gz, 1000).status, crypto::InflateStatus::Inflated);
  EXPECT_EQ(crypto::GzipInflate(gz, 1000).bytes.size(), 1000u);
  // The limit is inclusive: 1000 bytes fit a limit of 1000, and 999 is one too few.
  EXPECT_EQ(crypto::GzipInflate(gz, 999).status, crypto::InflateStatus::TooLarge);
  // A truncated stream is broken, not a success.
  crypto::Bytes truncated(gz.begin(), gz.begin() + static_cast<std::ptrdiff_t>(gz.size() / 2));
  EXPECT_EQ(crypto::GzipInflate(truncated).status, crypto::InflateStatus::Broken);
}

TEST(SVCryptTest, HmacAndHashHelpers) {
  crypto::Bytes a = SVCrypt::GenerateNewHMAC(PASS, crypto::AsBytes("payload"));
  crypto::Bytes b = SVCrypt::GenerateNewHMAC(PASS, crypto::AsBytes("payload"));
  crypto::Bytes other = SVCrypt::GenerateNewHMAC(PASS, crypto::AsBytes("payloaD"));
  ASSERT_EQ(a.size(), 32u);
  EXPECT_TRUE(SVCrypt::CheckHmac(a, b));
  EXPECT_FALSE(SVCrypt::CheckHmac(a, other));
  // The first 31 bytes agree, so only the length check can reject this.
  EXPECT_FALSE(SVCrypt::CheckHmac(a, crypto::ByteView(b).first(31)));
  // SHA-256("abc") from FIPS 180-2.
  EXPECT_EQ(crypto::Base64Encode(SVCrypt::GetSha256Hash("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");

  crypto::Bytes iv(16, 0);
  SVCrypt::SetRandIV(iv);
  EXPECT_NE(iv, crypto::Bytes(16, 0));
}

TEST(SVCryptTest, IllFormedUtf8BecomesReplacementCharacters) {
  // One U+FFFD per maximal ill-formed subpart, as the platform's UTF-8 decoder does.
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // A sequence cut short counts as one subpart (E2 82), but a byte that can't follow its lead
  // starts another: 80 is not allowed after E0, nor A0 after ED, giving two and three marks. The
  // split literal keeps 'A' out of the hex escape.
  const Case cases[] = {
      {"valid Korean", "\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},
      {"stray bytes", "ok\xFF\xC3(end", "ok" + R + R + "(end"},
      {"truncated three-byte", "\xE2\x82" "A", R + "A"},
      {"overlong lead", "\xE0\x80", R + R},
      {"surrogate", "\xED\xA0\x80", R + R + R},
      {"truncated at the end", "a\xF0\x9F\x98", "a" + R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crypto::DecodeUtf8StripNuls(crypto::AsBytes(c.bytes)), c.text) << c.name;
  }
  EXPECT_EQ(SVCrypt::AESDecrypt256(Enciphered("ok\xFF\xC3(end"), PASS, IV), "ok" + R + R + "(end");
}
