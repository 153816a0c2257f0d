/*
 * Checks where LoadPassPhrase() takes the pass phrase from: a valid environment variable wins,
 * then the config file, and otherwise there is no value. Rejected input is logged under one prefix
 * without quoting the value. Each test sets or clears the variable itself, so the machine's own
 * environment cannot decide the result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetPath.h"
#include "engine/crypto/CipherSettings.h"
#include "game/server/SVCrypt.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace crypto = engine::crypto;

namespace {

// Sets or clears the pass-phrase variable for one test and puts the old value back.
struct ScopedPassPhraseEnv : support::ScopedEnv {
  explicit ScopedPassPhraseEnv(const char* value) : support::ScopedEnv(crypto::PASS_PHRASE_ENV, value) {}
};

}  // namespace

TEST(CipherSettingsTest, ShippedConfigHoldsAValidPassPhrase) {
  // With the variable set, the phrase could come from there and the shipped file would go
  // unchecked.
  ScopedPassPhraseEnv env(nullptr);
  ASSERT_EQ(crypto::DefaultServerConfigPath(), std::filesystem::path(VORDAN_ASSETS_DIR) / "Config" / "server.json");
  auto passPhrase = crypto::LoadPassPhrase();
  ASSERT_TRUE(passPhrase.has_value());
  EXPECT_TRUE(crypto::IsValidPassPhrase(*passPhrase));
  // The round trip shows that the phrase also works as a key, beyond passing the validity check.
  std::string envelope = game::SVCrypt::AESEncrypt256("{}", *passPhrase, 16);
  EXPECT_EQ(game::SVCrypt::AESDecrypt256(envelope, *passPhrase, 16), "{}");
}

TEST(CipherSettingsTest, EnvironmentOverridesTheFile) {
  support::TempDir dir;
  auto file = dir.Write("env.json", R"({"cipherPassPhrase":"FileFileFileFile"})");
  {
    ScopedPassPhraseEnv env("EnvEnvEnvEnvEnv!");
    EXPECT_EQ(crypto::LoadPassPhrase(file), "EnvEnvEnvEnvEnv!");
  }
  {
    // An invalid override does not end the search: it is reported and the file's phrase is used.
    ScopedPassPhraseEnv env("short");
    support::LogCapture logs;
    EXPECT_EQ(crypto::LoadPassPhrase(file), "FileFileFileFile");
    EXPECT_TRUE(logs.AnyErrorStartsWith("[CipherSettings] "));
    EXPECT_FALSE(logs.AnyLogContains("short"));
  }
}

TEST(CipherSettingsTest, BadConfigIsLoggedWithoutTheValue) {
  ScopedPassPhraseEnv env(nullptr);
  struct Case {
    const char* name;
    std::string content;
  };
  // The last entry escapes its backslash for C++, so the JSON parser is what turns \t into a tab.
  const Case cases[] = {
      {"not json", "{ nope"},
      {"array", "[1,2]"},
      {"missing", R"({"other":1})"},
      {"wrong type", R"({"cipherPassPhrase":42})"},
      {"too long", R"({"cipherPassPhrase":"SeventeenChars!!!"})"},
      {"control char", "{\"cipherPassPhrase\":\"TabInside\\there!\"}"},
  };
  support::TempDir dir;
  for (const auto& c : cases) {
    auto file = dir.Write("bad.json", c.content);
    // A fresh capture for each case, so an error logged by an earlier one cannot satisfy the
    // check.
    support::LogCapture logs;
    EXPECT_FALSE(crypto::LoadPassPhrase(file).has_value()) << c.name;
    EXPECT_TRUE(logs.AnyErrorStartsWith("[CipherSettings] ")) << c.name;
    // This matters for the "too long" case, whose 17-character value contains this text.
    EXPECT_FALSE(logs.AnyLogContains("SeventeenChars")) << c.name;
  }
  support::LogCapture logs;
  EXPECT_FALSE(crypto::LoadPassPhrase("/nonexistent/vordan/server.json").has_value());
  EXPECT_TRUE(logs.AnyErrorStartsWith("[CipherSettings] "));
}
