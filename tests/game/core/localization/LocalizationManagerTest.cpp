/*
 * Checks how the manager looks up and formats texts, chooses a locale and lays server texts over
 * its tables. The manager works through static calls, so its state is shared between tests; the
 * fixture resets it and gives it a service of its own each time. Most tests select a locale first,
 * then compare the answers and the error logs. The locale choice tests also write the saved choice
 * and the device language, which the manager reads when it decides. The last test does without the
 * fixture and uses the service of each engine runtime.
 */
#include "game/core/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "game/core/localization/LocalizationFixture.h"

namespace game {
namespace {

using LM = LocalizationManager;

class LocalizationManagerTest : public LocalizationFixture {};

TEST_F(LocalizationManagerTest, AnswersFromTheShippedTablesInBothLocales) {
  SelectLocale("en");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_3"), "Dr. Frost");
  EXPECT_EQ(LM::GetLocalizedText("toast_message_14"), "This stage is locked.");
  // The text has places for hours and minutes only, so the third argument, 9, is dropped without
  // an error.
  EXPECT_EQ(LM::GetLocalizedTextFormat("remaining_time_format_hours", 2, 5, 9), "2h 5m");
  SelectLocale("ko");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_3"), "닥터 프로스트");
  EXPECT_EQ(LM::GetLocalizedText("toast_message_14"), "잠긴 스테이지입니다.");
  EXPECT_EQ(LM::GetLocalizedTextFormat("remaining_time_format_hours", 2, 5, 9), "2시간 5분");
}

TEST_F(LocalizationManagerTest, FirstLookupInitialisesTheServiceAndAnswers) {
  // Has to come before any lookup, because the first lookup initialises the service by itself.
  EXPECT_FALSE(LM::IsInitialized());
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "Marine");  // fallback locale selected at initialisation
  EXPECT_TRUE(LM::IsInitialized());
}

TEST_F(LocalizationManagerTest, MissingTextsShowTheirKeyWithoutALog) {
  SelectLocale("ko");
  EXPECT_EQ(LM::GetLocalizedText("no_such_key"), "no_such_key");
  // With a table name given first, the answer for a missing table is still the key, not the table
  // name.
  EXPECT_EQ(LM::GetLocalizedText("NoSuchTable", "unit_name_0"), "unit_name_0");
  AddText("en", "only_english", "English only");
  EXPECT_EQ(LM::GetLocalizedText("only_english"), "only_english");  // no fall back to English here
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(LocalizationManagerTest, AServiceThatCannotInitialiseGivesKeysAndTriesAgain) {
  LM::UseService(nullptr);
  // The folder does not exist, so this service has no tables to load and its initialisation fails.
  engine::LocalizationService broken(temp() / "missing");
  LM::UseService(&broken);
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "unit_name_0");
  EXPECT_FALSE(LM::IsInitialized());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LocalizationManager]"));
  LM::EnsureLocalizationInitializedAsync().GetResult();  // completes even though it failed
  EXPECT_FALSE(LM::IsInitialized());
  // The broken service is a local that ends with this test, before the fixture's TearDown runs.
  // The manager must point at the fixture's service again by then, or it would hold a dangling
  // pointer.
  LM::UseService(&service());
}

TEST_F(LocalizationManagerTest, FormattingUsesTheArgumentsOrLeavesTheText) {
  SelectLocale("en");
  AddText("en", "two_places", "{0} of {1}");
  EXPECT_EQ(LM::GetLocalizedTextFormat("two_places", 1, 3), "1 of 3");
  EXPECT_EQ(LM::GetLocalizedTextFormat("two_places"), "{0} of {1}");  // no arguments: unformatted
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
  // Place {1} needs a second argument. One bad place gives up the whole text: the result is the
  // key, not "1 of {1}".
  EXPECT_EQ(LM::GetLocalizedTextFormat("two_places", 1), "two_places");  // index beyond the arguments
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "로컬라이즈된 텍스트 포맷팅 실패: LocalizationTables/two_places - "));
  AddText("en", "broken", "{0");
  EXPECT_EQ(LM::GetLocalizedTextFormat("broken", 1), "broken");
  // Table() marks the first argument as a table name, so the key comes second and only "a" and "b"
  // fill the places.
  EXPECT_EQ(LM::GetLocalizedTextFormat(LM::Table("LocalizationTables"), "two_places", "a", "b"), "a of b");
}

TEST_F(LocalizationManagerTest, NormalizeLocaleCode) {
  // Codes are trimmed and matched ignoring case, and mostly read as countries: "uk" and "ca" give
  // English, "at" and "lu" German. Taiwan, Hong Kong and Macau share zh-TW, while "CN" and a bare
  // "zh" give nothing.
  const struct {
    const char* code;
    const char* locale;  // nullptr: none
  } cases[] = {
      {" KR ", "ko"}, {"kp", "ko"},     {"JP", "ja"},       {"ja", "ja"},    {"zh_TW", "zh-TW"},
      {"hk", "zh-TW"}, {"MO", "zh-TW"}, {"US", "en"},       {"uk", "en"},    {"ca", "en"},
      {"DE", "de-DE"}, {"at", "de-DE"}, {"German", "de-DE"}, {"lu", "de-DE"}, {"CN", nullptr},
      {"fr", nullptr}, {"", nullptr},   {"   ", nullptr},   {"zh", nullptr},
  };
  for (const auto& c : cases) {
    const auto result = LM::NormalizeLocaleCode(c.code);
    if (c.locale) {
      EXPECT_EQ(result, std::optional<std::string>(c.locale)) << "'" << c.code << "'";
    } else {
      EXPECT_EQ(result, std::nullopt) << "'" << c.code << "'";
    }
  }
}

TEST_F(LocalizationManagerTest, CultureCodeIsTheSavedChoiceElseTheDeviceLanguage) {
  // Device languages follow other rules than NormalizeLocaleCode: a bare "zh" gives zh-TW here but
  // nothing there. Languages the game does not have end at "en".
  const struct {
    const char* device;
    const char* code;
  } cases[] = {
      {"ko_KR.UTF-8", "ko"}, {"ja_JP", "ja"},  {"de_AT", "de-DE"}, {"zh_TW", "zh-TW"}, {"zh", "zh-TW"},
      {"zh_CN", "en"},       {"fr_FR", "en"},  {"C", "en"},
  };
  for (const auto& c : cases) {
    SetDeviceLanguage(c.device);
    EXPECT_EQ(LM::GetCurrentLanguageCultureCode(), c.code) << c.device;
  }
  // The device language is still "C" from the last case, which gives "en", so "ja" can only come
  // from the saved choice.
  SaveLocale("ja");
  EXPECT_EQ(LM::GetCurrentLanguageCultureCode(), "ja");
}

struct LocaleChoiceCase {
  const char* name;
  std::vector<std::string> available;
  const char* saved;  // "" for none
  const char* country;
  const char* device;
  const char* selected;
  // Kept apart from the selected code because an existing saved choice is not rewritten: "ZH-tw"
  // selects zh-TW but stays saved as "ZH-tw".
  const char* savedAfter;
};

TEST_F(LocalizationManagerTest, LocaleChoiceFromSavedChoiceCountryAndDevice) {
  const std::vector<std::string> all{"en", "ko", "ja", "zh-TW", "de-DE"};
  const std::vector<std::string> shipped{"en", "ko"};
  // Traced for the last three: JP wants ja, which is not listed, so the device's ko is taken; XX
  // is unknown and de-DE is not listed, so the first locale, en, is taken; a saved ja that is not
  // listed ends at en, and the country KR is not used although ko is there.
  const LocaleChoiceCase cases[] = {
      {"country decides without a saved choice", all, "", " KR ", "en_US", "ko", "ko"},
      {"a saved choice wins over the country", all, "ja", "KR", "en_US", "ja", "ja"},
      {"saved choices match ignoring case", all, "ZH-tw", "KR", "en_US", "zh-TW", "ZH-tw"},
      {"unknown country uses the device language", all, "", "CN", "de_DE", "de-DE", "de-DE"},
      {"Simplified Chinese device gives English", all, "", "CN", "zh_CN", "en", "en"},
      {"no country uses the device language", all, "", "", "ko_KR", "ko", "ko"},
      {"unavailable wanted locale falls back to the device code", shipped, "", "JP", "ko_KR", "ko", "ko"},
      {"nothing fits: the first available locale", shipped, "", "XX", "de_DE", "en", "en"},
      {"saved choice that is not available", shipped, "ja", "KR", "fr_FR", "en", "ja"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseLocales(c.available);
    // The case before has left a saved locale, which would win over the country of this one.
    engine::Prefs::Default().DeleteAll();
    if (*c.saved) SaveLocale(c.saved);
    SetDeviceLanguage(c.device);
    LM::SetLocaleFromServerCountryAsync(c.country).GetResult();
    EXPECT_EQ(SelectedCode(), c.selected);
    EXPECT_EQ(SavedLocale(), c.savedAfter);
  }
}

TEST_F(LocalizationManagerTest, ChosenLocaleIsWrittenToTheSettingsFile) {
  LM::SetLocaleFromServerCountryAsync("kr").GetResult();
  engine::Prefs::ResetDefault();  // read the file again
  EXPECT_EQ(SavedLocale(), "ko");
}

TEST_F(LocalizationManagerTest, NoLocalesAtAllIsLogged) {
  UseLocales({});
  LM::SetLocaleFromServerCountryAsync("KR").GetResult();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LocalizationManager] 로케일을 찾을 수 없습니다: ko"));
  // A locale that could not be selected is not saved either.
  EXPECT_EQ(SavedLocale(), "");
}

TEST_F(LocalizationManagerTest, ServerTextsAreLaidOverTheCurrentTable) {
  SelectLocale("ko");
  // The data opens with a UTF-8 byte order mark, which the parser has to accept. Korean is
  // selected, yet the English section is laid over its table, so a Korean lookup then answers
  // "Space Marine".
  LM::LoadServerLocalizationData(
      "\xEF\xBB\xBF{\"ko\":{\"unit_name_0\":\"해병\",\"unit_name_1\":\"터렛\",\"server_only\":\"서버 문구\","
      "\"count\":3},\"en\":{\"unit_name_0\":\"Space Marine\"}}",
      std::nullopt);
  // No locale given: the culture code (device English here) picks the section.
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "Space Marine");

  LM::LoadServerLocalizationData(
      "{\"ko\":{\"unit_name_0\":\"해병\",\"unit_name_1\":\"터렛\",\"server_only\":\"서버 문구\",\"count\":3}}", "ko");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "해병");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_1"), "터렛");       // equal text left as it was
  EXPECT_EQ(LM::GetLocalizedText("server_only"), "서버 문구");  // new keys are added
  EXPECT_EQ(LM::GetLocalizedText("count"), "3");               // other values as their JSON text
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(LocalizationManagerTest, ServerTextsWithoutTheLocaleUseEnglishOrNothing) {
  SelectLocale("ko");
  LM::LoadServerLocalizationData("{\"en\":{\"unit_name_2\":\"Archon Prime\"}}", "ko");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_2"), "Archon Prime");

  // Section names are matched in exact case: "EN" does not count as the English fallback, so the
  // text from the call before stays.
  LM::LoadServerLocalizationData("{\"ja\":{\"unit_name_2\":\"x\"},\"EN\":{\"unit_name_2\":\"y\"}}", "ko");
  EXPECT_EQ(LM::GetLocalizedText("unit_name_2"), "Archon Prime");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LocalizationManager] 서버 데이터에 폴백 언어('en')도 없습니다."));

  ClearLogs();
  // The second text is valid JSON but not an object, and it is logged as a failure like the other
  // two: three inputs, three errors.
  for (const char* broken : {"{\"ko\":", "[1,2]", "not json"}) {
    LM::LoadServerLocalizationData(broken, "ko");
  }
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LocalizationManager] 서버 로컬라이징 JSON 파싱 실패: "));
  LM::LoadServerLocalizationData("", "ko");  // nothing to do
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 3u);
  // No server text above touched this key, so the shipped one still answers.
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "마린");
}

TEST_F(LocalizationManagerTest, LocaleChangeHandlerIsRegisteredOnce) {
  SelectLocale("en");
  LM::SubscribeToLocaleChanged();
  LM::SubscribeToLocaleChanged();
  LM::UnsubscribeFromLocaleChanged();
  LM::UnsubscribeFromLocaleChanged();
  SelectLocale("ko");  // no handler left, nothing happens
  EXPECT_EQ(LM::GetLocalizedText("unit_name_0"), "마린");
}

TEST(LocalizationManagerRuntimeTest, EachEngineRuntimeGetsItsServiceInitialised) {
  LM::ResetForTests();
  LM::UseService(nullptr);  // the runtime's own service
  for (int run = 0; run < 2; ++run) {
    // Made inside the loop, so each pass ends one runtime with its service and starts another. The
    // manager is not reset in between: the second pass shows that it initialises the new service
    // instead of relying on having done so before, and that the Korean choice of the first pass is
    // gone.
    support::ScopedEngine runtime;
    EXPECT_EQ(LM::GetLocalizedText("unit_name_1"), "Turret") << run;
    LM::SubscribeToLocaleChanged();
    EXPECT_TRUE(engine::LocalizationService::Default().SetSelectedLocale("ko"));
    EXPECT_EQ(LM::GetLocalizedText("unit_name_1"), "터렛") << run;
  }
  // No fixture cleans up here, so the shared state is reset by hand for the tests that follow.
  LM::ResetForTests();
}

}  // namespace
}  // namespace game
