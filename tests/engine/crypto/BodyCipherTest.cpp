// The body cipher's own edges: the input cap, Base64 decoding with and without white space, and
// the UTF-8 repair over long well-formed runs and over generated texts of every kind of fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/Hash.h"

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
  // Long texts are decoded in blocks and runs: what sits at a border is judged as anywhere else.
  const std::string groups(40'000, 'Q');  // "QQQQ" is 0x41 0x04 0x10
  std::string decodedGroups;
  for (size_t i = 0; i < groups.size() / 4; ++i) decodedGroups += "\x41\x04\x10";
  const auto with = [&](size_t at, const char* what) { return std::string(groups).insert(at, what); };
  const Case cases[] = {
      {"long", groups, decodedGroups},
      {"long, a pad in a later run", with(20'000, "="), std::nullopt},
      {"long, a pad at a run's start", std::string(groups).replace(16'384, 1, "="), std::nullopt},
      {"long, white space at a run's border", with(16'384, " "), decodedGroups},
      {"long, a foreign character at a run's border", std::string(groups).replace(16'383, 1, "-"), std::nullopt},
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

// Strict Base64 as written down: white space skipped, whole groups of four, at most two "=" and
// only at the end; the bits a padded last group leaves over are not looked at.
std::optional<std::string> Base64ByTheBook(std::string_view text) {
  constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string compact;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return std::nullopt;
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i + padding < compact.size(); ++i) {
    const size_t value = ALPHABET.find(compact[i]);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  return out;
}

TEST(BodyCipherTest, Base64DecodingMatchesTheBookForEveryCharacterAtEveryPlace) {
  // Texts of every padding and of many short lengths, the head of an envelope among them; every place
  // of each takes every byte value in turn.
  std::mt19937 random(11);
  for (size_t size : {1, 2, 3, 16, 17, 18, 22, 23, 24, 33, 34, 35, 45, 46, 47, 48, 72, 95, 96, 97, 200}) {
    crypto::Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    const std::string text = crypto::Base64Encode(bytes);
    ASSERT_EQ(crypto::Base64Decode(text), bytes) << size;
    for (size_t at = 0; at < text.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string changed = text;
        changed[at] = static_cast<char>(value);
        const std::optional<std::string> expected = Base64ByTheBook(changed);
        const std::optional<crypto::Bytes> decoded = crypto::Base64Decode(changed);
        ASSERT_EQ(decoded.has_value(), expected.has_value()) << size << " bytes, " << value << " at " << at;
        if (decoded) {
          ASSERT_EQ(crypto::ToString(*decoded), *expected) << size << " bytes, " << value << " at " << at;
        }
      }
    }
  }
}

TEST(BodyCipherTest, EnvelopesOfEveryShapeDecipherAlike) {
  // The usual envelope is decoded a run at a time, its MAC taken on the way; white space or a pad
  // anywhere, short envelopes and other IV sizes go the other way and must come out the same.
  std::string text;
  while (text.size() < 40'000) text += "{\"name\":\"\xEA\xB0\x95\xEC\xB2\xA0\"},";
  const std::string envelope = crypto::EncryptEnvelope(text, PASS);
  const auto with = [&](size_t at, const char* what) { return std::string(envelope).insert(at, what); };
  struct Case {
    const char* name;
    std::string input;
    crypto::DecryptStatus status;
  };
  const Case cases[] = {
      {"as sent", envelope, crypto::DecryptStatus::Ok},
      {"white space first", with(0, " "), crypto::DecryptStatus::Ok},
      {"white space in the head", with(23, "\n"), crypto::DecryptStatus::Ok},
      {"white space after the head", with(24, "\r\n"), crypto::DecryptStatus::Ok},
      {"white space far in", with(30'000, "\t"), crypto::DecryptStatus::Ok},
      {"white space last", with(envelope.size(), "\n"), crypto::DecryptStatus::Ok},
      {"a pad in the head", std::string(envelope).replace(23, 1, "="), crypto::DecryptStatus::NotBase64},
      {"two pads ending the head", std::string(envelope).replace(22, 2, "=="), crypto::DecryptStatus::NotBase64},
      {"a pad after the head", std::string(envelope).replace(24, 1, "="), crypto::DecryptStatus::NotBase64},
      {"a pad ending a run", std::string(envelope).replace(16 * 1024 - 1, 1, "="), crypto::DecryptStatus::NotBase64},
      {"a pad far in", std::string(envelope).replace(30'000, 1, "="), crypto::DecryptStatus::NotBase64},
      {"a pad before the padding", std::string(envelope).replace(envelope.size() - 3, 1, "="),
       crypto::DecryptStatus::NotBase64},
      {"a foreign character in the head", std::string(envelope).replace(5, 1, "*"), crypto::DecryptStatus::NotBase64},
      {"a foreign character after it", std::string(envelope).replace(40, 1, "*"), crypto::DecryptStatus::NotBase64},
      {"white space and a foreign character", with(30'000, "\n").replace(40, 1, "*"), crypto::DecryptStatus::NotBase64},
      {"a changed byte of C", std::string(envelope).replace(25, 1, envelope[25] == 'A' ? "B" : "A"),
       crypto::DecryptStatus::MacMismatch},
      {"18 bytes, the head alone", crypto::Base64Encode(crypto::Bytes(18, 1)), crypto::DecryptStatus::TooShort},
      {"47 bytes", crypto::Base64Encode(crypto::Bytes(47, 1)), crypto::DecryptStatus::TooShort},
      {"48 bytes", crypto::Base64Encode(crypto::Bytes(48, 1)), crypto::DecryptStatus::MacMismatch},
  };
  for (const auto& c : cases) {
    const crypto::DecryptResult r = crypto::DecryptEnvelope(c.input, PASS);
    ASSERT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.text, r.Ok() ? text : "") << c.name;
    EXPECT_EQ(r.status == crypto::DecryptStatus::NotBase64, !r.error.empty()) << c.name;
  }
  // An IV of another size is decoded the other way; its MAC still holds, and the cipher refuses it.
  const crypto::DecryptResult other = crypto::DecryptEnvelope(envelope, PASS, 15);
  EXPECT_EQ(other.status, crypto::DecryptStatus::MacMismatch);
  crypto::Bytes raw(8 + 32, 3);
  const crypto::Bytes mac = crypto::EnvelopeMac(PASS, crypto::ByteView(raw).subspan(8, 32));
  raw.insert(raw.end(), mac.begin(), mac.end());
  const crypto::DecryptResult eight = crypto::DecryptEnvelope(crypto::Base64Encode(raw), PASS, 8);
  EXPECT_EQ(eight.status, crypto::DecryptStatus::CipherError);
  EXPECT_EQ(eight.error, "AES-CBC IV must be 16 bytes");
}

std::string Hex(crypto::ByteView bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += DIGITS[b >> 4];
    out += DIGITS[b & 0xF];
  }
  return out;
}

TEST(BodyCipherTest, MacsOfKeysInTurnAndInPiecesMatchTheirKnownValues) {
  // A thread keeps its MAC context from one MAC to the next: each key in turn must still give its
  // own value, whole or handed over in pieces, and an unfinished MAC must not leave its state behind.
  const std::string data = "Hi There";
  const crypto::Bytes key(20, 0x0b);
  const std::string jefeData = "what do ya want for nothing?";
  const std::string_view jefe = "Jefe";
  constexpr std::string_view ONE = "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7";
  constexpr std::string_view TWO = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
  constexpr std::string_view EMPTY = "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Hex(crypto::HmacSha256(key, crypto::AsBytes(data))), ONE);
    EXPECT_EQ(Hex(crypto::HmacSha256(crypto::AsBytes(jefe), crypto::AsBytes(jefeData))), TWO);
    EXPECT_EQ(Hex(crypto::HmacSha256({}, {})), EMPTY);
    {
      crypto::HmacSha256Stream unfinished(crypto::AsBytes(jefe));
      unfinished.Update(crypto::AsBytes(data));
    }
    crypto::HmacSha256Stream pieces(crypto::AsBytes(jefe));
    const crypto::ByteView whole = crypto::AsBytes(jefeData);
    for (size_t at = 0; at < whole.size(); at += 5) pieces.Update(whole.subspan(at, std::min<size_t>(5, whole.size() - at)));
    uint8_t mac[crypto::SHA256_SIZE];
    pieces.FinalInto(mac);
    EXPECT_EQ(Hex(crypto::ByteView(mac, crypto::SHA256_SIZE)), TWO);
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

// The repair as the standard words it, one sequence at a time: a well-formed sequence is kept,
// else the longest start of one (at least one byte) becomes one U+FFFD; then trailing NULs go.
std::string RepairedByTheBook(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t lead = at(i);
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    size_t good = length == 0 ? 0 : 1;
    while (good > 0 && good < length && i + good < bytes.size()) {
      const uint8_t b = at(i + good);
      if (b < (good == 1 ? low : 0x80) || b > (good == 1 ? high : 0xBF)) break;
      ++good;
    }
    if (length > 0 && good == length) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += std::max<size_t>(good, 1);
    }
  }
  out.resize(out.find_last_not_of('\0') == std::string::npos ? 0 : out.find_last_not_of('\0') + 1);
  return out;
}

TEST(BodyCipherTest, Utf8RepairMatchesTheBookOnGeneratedTexts) {
  // Pieces a fault is made of, and the well-formed ones around it, drawn with a fixed seed.
  const std::vector<std::string> pieces = {
      "a", "Z", "{", "\"", std::string(1, '\0'), "\xED\x95\x9C", "\xEA\xB8\x80", "\xC3\xA9",
      "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEF\xBF\xBD",
      // ill-formed alone or in what follows them
      "\x80", "\x8F", "\x90", "\x9F", "\xA0", "\xBF", "\xC0", "\xC1", "\xC2", "\xDF", "\xE0", "\xE0\x80",
      "\xE1", "\xED", "\xED\xA0", "\xEF", "\xF0", "\xF0\x80", "\xF0\x90", "\xF1\x80\x80", "\xF4",
      "\xF4\x90", "\xF5", "\xF8", "\xFF"};
  const std::string ascii(40, 'x');
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int n = 0; n < 1500; ++n) {
    std::string text;
    const size_t wanted = random() % 140;
    while (text.size() < wanted) {
      const size_t pick = random() % (pieces.size() + 4);
      text += pick < pieces.size() ? pieces[pick] : ascii.substr(0, random() % ascii.size());
    }
    texts.push_back(text);
  }
  // Long texts, well-formed but for one fault placed across the checks' block and run borders.
  std::string longText;
  while (longText.size() < 40'000) longText += "{\"name\":\"\xEA\xB0\x95\xEC\xB2\xA0 \xEB\xB0\xA9\xED\x8C\xA8\"},";
  texts.push_back(longText);
  for (size_t at : {size_t{31}, size_t{32}, size_t{63}, size_t{16'383}, size_t{16'384}, size_t{16'385}, size_t{32'767},
                    size_t{39'999}}) {
    for (const char* fault : {"\xFF", "\xE0", "\x80", "\xF0\x9F"}) {
      std::string faulty = longText;
      faulty.insert(at, fault);
      texts.push_back(faulty);
    }
  }
  for (const std::string& text : texts) {
    const std::string expected = RepairedByTheBook(text);
    ASSERT_EQ(crypto::DecodeUtf8StripNuls(crypto::AsBytes(text)), expected) << "text of " << text.size() << " bytes";
    ASSERT_EQ(crypto::DecryptEnvelope(crypto::EncryptEnvelope(text, PASS), PASS).text, expected)
        << "deciphered text of " << text.size() << " bytes";
  }
}

}  // namespace
