/*
 * Runs LocalizationService over small JSON files written to a temporary directory, over the
 * shipped tables, and through the shared Default() instance driven by engine frames. In the
 * file-based tests the order matters: write the files, build the service on their root, call
 * Initialize, then select locales and look strings up. Lookups take the selected locale's table
 * first and the fallback's second, while a direct table request gets just the locale asked for.
 * Edits made through a table pointer show up in later lookups, since both reach the same table in
 * memory.
 */
#include "engine/assets/AssetPath.h"
#include "engine/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalizationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(_root / "LocalizationTables"); }
  void Write(const fs::path& rel, const std::string& text) { _dir.Write(rel, text); }
  void WriteDefault() {
    Write("Locales.json",
          R"({"fallback":"en","locales":[{"code":"en","name":"English"},{"code":"ko","name":"한국어"},{"code":"ja","name":"日本語"}]})");
    // The value of "count" is a JSON number, not a string; the lookup test expects it back as the
    // text "3".
    Write("LocalizationTables/en.json",
          R"({"collection":"LocalizationTables","locale":"en","entries":{"hello":"Hello","only_en":"English only","count":3}})");
    // The Korean file starts with a UTF-8 byte order mark and names neither its collection nor its
    // locale, yet its "hello" must be found. The mark sits in an ordinary literal because escapes
    // are not processed inside a raw one.
    Write("LocalizationTables/ko.json", "\xEF\xBB\xBF" R"({"entries":{"hello":"안녕하세요"}})");
  }

  // Must stay declared before _root: members are initialised in declaration order, and _root is
  // read from this object.
  support::TempDir _dir;
  const fs::path _root = _dir.Path();
  support::LogCapture _logs;
  // Warnings and errors (plain lines are not problems).
  size_t Problems() const { return _logs.CountAtLeast(LogLevel::Warning); }
};

TEST_F(LocalizationServiceTest, LocalesSelectionAndChangeEvent) {
  WriteDefault();
  LocalizationService service(_root);
  EXPECT_FALSE(service.IsInitialized());
  EXPECT_EQ(service.SelectedLocale(), nullptr);
  ASSERT_TRUE(service.Initialize());
  ASSERT_EQ(service.AvailableLocales().size(), 3u);
  EXPECT_EQ(service.AvailableLocales()[1].code, "ko");
  EXPECT_EQ(service.AvailableLocales()[1].name, "한국어");
  ASSERT_NE(service.SelectedLocale(), nullptr);
  EXPECT_EQ(service.SelectedLocale()->code, "en");

  std::vector<std::string> changes;
  // The handle is what removes the listener later, so the final switch to "en" leaves the recorded
  // list at one entry.
  const int32_t handle = service.AddSelectedLocaleChanged([&](const Locale& l) { changes.push_back(l.code); });
  EXPECT_TRUE(service.SetSelectedLocale("ko"));
  EXPECT_TRUE(service.SetSelectedLocale("ko"));   // unchanged: no event
  EXPECT_FALSE(service.SetSelectedLocale("KO"));  // codes are exact
  EXPECT_FALSE(service.SetSelectedLocale("fr"));
  EXPECT_EQ(service.SelectedLocale()->code, "ko");
  service.RemoveSelectedLocaleChanged(handle);
  service.SetSelectedLocale("en");
  EXPECT_EQ(changes, (std::vector<std::string>{"ko"}));
}

TEST_F(LocalizationServiceTest, LookupFallsBackToTheFallbackLocale) {
  WriteDefault();
  LocalizationService service(_root);
  ASSERT_TRUE(service.Initialize());
  service.SetSelectedLocale("ko");
  struct Case {
    const char* locale;
    const char* key;
    std::optional<std::string> expected;
  };
  // "ko" with "only_en" shows the path: the Korean table holds just "hello", so the English one
  // answers. "missing" is in neither and gives nullopt rather than an empty string or the key.
  const Case cases[] = {
      {"ko", "hello", "안녕하세요"},       {"ko", "only_en", "English only"},  // from the fallback
      {"ko", "missing", std::nullopt},   {"ja", "hello", "Hello"},  // no ja table at all
      {"en", "count", "3"},              {"en", "Hello", std::nullopt},      // case-sensitive
  };
  for (const auto& c : cases) {
    // GetLocalizedString takes no locale, so the selection has to be switched before the lookup.
    service.SetSelectedLocale(c.locale);
    EXPECT_EQ(service.GetLocalizedString("LocalizationTables", c.key), c.expected) << c.locale << "/" << c.key;
  }
  // Asking for a table does not fall back: "ja" gives null here, although a string lookup with
  // "ja" selected returned "Hello".
  EXPECT_EQ(service.GetTable("LocalizationTables", "ja"), nullptr);
  EXPECT_EQ(service.GetTable("Other"), nullptr);
  EXPECT_EQ(service.GetLocalizedString("Other", "hello"), std::nullopt);
}

TEST_F(LocalizationServiceTest, GetAddEditEntries) {
  WriteDefault();
  LocalizationService service(_root);
  ASSERT_TRUE(service.Initialize());
  // With no locale argument the selected one is used, which is "en" right after Initialize.
  StringTable* en = service.GetTable("LocalizationTables");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->LocaleCode(), "en");
  ASSERT_NE(en->GetEntry("hello"), nullptr);
  en->GetEntry("hello")->SetValue("Hi");
  en->AddEntry("added", "New");
  en->AddEntry("hello", "Hey");  // replaces
  EXPECT_EQ(service.GetLocalizedString("LocalizationTables", "hello"), "Hey");
  EXPECT_EQ(service.GetLocalizedString("LocalizationTables", "added"), "New");
  std::vector<std::string> keys;
  for (const auto* e : en->Entries()) keys.push_back(e->Key());
  // Replacing "hello" keeps its first place; a new key goes to the end.
  EXPECT_EQ(keys, (std::vector<std::string>{"hello", "only_en", "count", "added"}));
  EXPECT_TRUE(en->RemoveEntry("only_en"));
  EXPECT_FALSE(en->RemoveEntry("only_en"));
  // Three entries from the file, plus "added", minus "only_en".
  EXPECT_EQ(en->Count(), 3u);

  // The same table object comes back: edits live in memory for the session.
  EXPECT_EQ(service.GetTable("LocalizationTables", "en"), en);
  // No file exists for "ja", so the table is made in memory and takes part in lookups once that
  // locale is selected.
  StringTable* ja = service.GetOrCreateTable("LocalizationTables", "ja");
  ASSERT_NE(ja, nullptr);
  ja->AddEntry("hello", "こんにちは");
  service.SetSelectedLocale("ja");
  EXPECT_EQ(service.GetLocalizedString("LocalizationTables", "hello"), "こんにちは");
}

TEST_F(LocalizationServiceTest, BadFilesAreLoggedNeverThrown) {
  LocalizationService service(_root);
  // A failed Initialize leaves the service able to try again: the same object fails twice here and
  // then succeeds below.
  EXPECT_FALSE(service.Initialize());  // no Locales.json
  Write("Locales.json", "{ not json");
  EXPECT_FALSE(service.Initialize());
  // Two of the five entries survive, "en" and "ko". A missing name is accepted; a missing code, a
  // code shaped like a path and the repeated "en" are dropped.
  Write("Locales.json",
        R"({"fallback":"xx","locales":[{"code":"en"},{"name":"no code"},{"code":"../up"},{"code":"en"},{"code":"ko"}]})");
  Write("LocalizationTables/en.json", R"({"entries":["not","an","object"]})");
  Write("LocalizationTables/ko.json", R"({"entries":)");
  // Drops the messages of the two failed attempts, so the count at the end covers just what
  // follows.
  _logs.Clear();
  ASSERT_TRUE(service.Initialize());
  ASSERT_EQ(service.AvailableLocales().size(), 2u);
  EXPECT_EQ(service.FallbackLocale()->code, "en");  // unknown fallback: the first locale
  EXPECT_EQ(service.GetTable("LocalizationTables", "en"), nullptr);
  EXPECT_EQ(service.GetTable("LocalizationTables", "ko"), nullptr);
  EXPECT_EQ(service.GetTable("../LocalizationTables", "en"), nullptr);
  EXPECT_EQ(service.GetLocalizedString("LocalizationTables", "hello"), std::nullopt);
  // Six separate faults are planted: three bad locale entries, the unknown fallback and two broken
  // tables. The lower bound leaves room for further messages.
  EXPECT_GE(Problems(), 6u);
}

TEST(LocalizationShipped, EnglishAndKoreanTablesLoad) {
  LocalizationService service(fs::path(VORDAN_ASSETS_DIR) / "Localization");
  ASSERT_TRUE(service.Initialize());
  ASSERT_NE(service.GetLocale("en"), nullptr);
  ASSERT_NE(service.GetLocale("ko"), nullptr);
  EXPECT_EQ(service.FallbackLocale()->code, "en");
  EXPECT_NE(service.GetTable("LocalizationTables", "en"), nullptr);
  EXPECT_NE(service.GetTable("LocalizationTables", "ko"), nullptr);
  // Every Korean key has an English text to fall back on.
  for (const auto* entry : service.GetTable("LocalizationTables", "ko")->Entries()) {
    EXPECT_NE(service.GetTable("LocalizationTables", "en")->GetEntry(entry->Key()), nullptr) << entry->Key();
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class LocalizationRuntimeTest : public support::EngineTest {};

TEST_F(LocalizationRuntimeTest, InitialisationIsOneSharedAwaitableOperation) {
  LocalizationService& service = LocalizationService::Default();
  EXPECT_EQ(&service, &LocalizationService::Default());
  auto a = service.InitializeAsync();
  auto b = service.InitializeAsync();
  EXPECT_FALSE(a.IsCompleted());
  std::vector<std::string> changes;
  // Subscribed before the frame runs, because the initial selection of "en" is itself reported as
  // a change.
  auto sub = service.SelectedLocaleChanged.Subscribe([&](const Locale& l) { changes.push_back(l.code); });
  RunFrame();
  ASSERT_TRUE(a.IsCompleted());
  ASSERT_TRUE(b.IsCompleted());
  EXPECT_TRUE(a.GetResult());
  EXPECT_TRUE(service.IsInitialized());
  // Once initialised, a further call hands back an operation that is already complete, with no
  // frame needed.
  EXPECT_TRUE(service.InitializeAsync().IsCompleted());
  EXPECT_EQ(changes, std::vector<std::string>{"en"});  // the fallback is selected at start
  service.SetSelectedLocale("ko");
  EXPECT_EQ(changes.back(), "ko");
}

TEST_F(LocalizationRuntimeTest, EachRuntimeStartsFresh) {
  LocalizationService::Default().Initialize();
  LocalizationService::Default().SetSelectedLocale("ko");
  // The fixture's runtime has to go before the next one is made; Default() then answers for the
  // new runtime, without the old selection.
  DestroyRuntime();
  support::ScopedEngine next;
  EXPECT_FALSE(LocalizationService::Default().IsInitialized());
  EXPECT_EQ(LocalizationService::Default().SelectedLocale(), nullptr);
}

}  // namespace
}  // namespace engine
