/*
 * Answers text lookups from the engine's localisation service and decides which locale that
 * service shows. The static methods share one state object holding the service in use, the
 * initialisation flags and the locale subscription. A lookup starts the initialisation itself if
 * needed and falls back to the key on failure. After a login the locale is chosen, selected and,
 * if none was saved before, stored; then the server's texts are written into the selected locale's
 * string table, so later lookups find them with no extra step. A locale change repeats that
 * overlay while the subscription is held.
 */
#include "game/core/localization/LocalizationManager.h"

#include <exception>

#include "engine/assets/AssetFile.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/String.h"
#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"

namespace game {

namespace {

struct LocalizationState {
  bool isInitialized = false;
  bool isInitializing = false;
  bool isSubscribedToLocaleChanged = false;
  engine::EventSubscription localeChanged;                   // safe to outlive the service
  engine::LocalizationService* subscribedService = nullptr;  // the service the handler is registered with
  engine::LocalizationService* service = nullptr;  // null: the engine's default service
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

engine::LocalizationService& Service() {
  auto& state = State();
  return state.service ? *state.service : engine::LocalizationService::Default();
}

// The engine's default service belongs to the engine runtime: a new runtime brings a new,
// uninitialised service, and the flags follow it.
bool Initialized() {
  auto& state = State();
  if (state.isInitialized && !Service().IsInitialized()) state.isInitialized = false;
  return state.isInitialized;
}

// Callers take an empty result to mean that no locale has been chosen yet.
std::string SavedLocale() { return engine::Prefs::Default().GetString(LocalizationManager::SELECTED_LOCALE_KEY); }

// Chinese counts as Traditional unless the device says Simplified (mainland China, Singapore or
// the "Hans" script).
bool IsSimplifiedChinese(std::string_view locale) {
  // For example "zh-Hans-HK" matches by its script and "zh-CN" by its ending, while "zh-Hant-HK"
  // matches neither and counts as Traditional.
  return engine::str::ContainsIgnoreCase(locale, "hans") || engine::str::EndsWithIgnoreCase(locale, "-CN") ||
         engine::str::EndsWithIgnoreCase(locale, "-SG");
}

// The first available locale whose code equals `code` ignoring case.
const engine::Locale* FindLocaleIgnoreCase(std::string_view code) {
  for (const auto& locale : Service().AvailableLocales()) {
    if (engine::str::EqualsIgnoreCase(locale.code, code)) return &locale;
  }
  return nullptr;
}

std::string TextOf(const engine::json::Json& value) {
  // Strings are taken without JSON quotes, which dump() would add; other values become their JSON
  // text, so the number 5 reads "5".
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void LocalizationManager::UseService(engine::LocalizationService* service) { State().service = service; }

// The service set with UseService and the locale saved in the prefs both survive this reset.
void LocalizationManager::ResetForTests() {
  UnsubscribeFromLocaleChanged();
  auto& state = State();
  state.isInitialized = false;
  state.isInitializing = false;
  state.isSubscribedToLocaleChanged = false;
  state.localeChanged.Reset();
  state.subscribedService = nullptr;
  IsLocaleFinalized = false;
}

bool LocalizationManager::IsInitialized() { return Initialized(); }

std::string LocalizationManager::GetLocalizedText(std::string_view key) { return GetLocalizedText(DEFAULT_TABLE, key); }

std::string LocalizationManager::GetLocalizedText(std::string_view tableName, std::string_view key) {
  try {
    if (!Initialized()) {
      // The service initialises synchronously, so the attempt usually finishes inside this call
      // and the lookup can answer at once.
      EnsureLocalizationInitializedAsync().Forget();
      // Still uninitialised means the attempt failed or another one is underway; the key is shown
      // for now and the next lookup tries again.
      if (!Initialized()) return std::string(key);
    }
    auto& service = Service();
    if (!service.SelectedLocale()) return std::string(key);
    engine::StringTable* table = service.GetTable(tableName);
    if (!table) return std::string(key);
    if (const auto* entry = table->GetEntry(key)) return entry->Value();
    return std::string(key);
  } catch (const std::exception& e) {
    RLog::LogError("로컬라이즈된 텍스트 가져오기 실패: " + std::string(tableName) + "/" + std::string(key) + " - " +
                   e.what());
    return std::string(key);
  }
}

std::string LocalizationManager::FormatText(std::string_view tableName, std::string_view key,
                                            std::span<const engine::FormatArg> args) {
  // A text that was not found arrives here as its key, which is then formatted like any other
  // text.
  const std::string text = GetLocalizedText(tableName, key);
  if (args.empty()) return text;
  engine::FormatError error;
  if (auto formatted = engine::TryFormatList(text, args, &error)) return *formatted;
  RLog::LogError("로컬라이즈된 텍스트 포맷팅 실패: " + std::string(tableName) + "/" + std::string(key) + " - " +
                 error.message);
  return std::string(key);
}

std::string LocalizationManager::GetLocalizedTextFormat(std::string_view key, std::span<const engine::FormatArg> args) {
  return FormatText(DEFAULT_TABLE, key, args);
}

std::string LocalizationManager::GetLocalizedTextFormat(Table table, std::string_view key,
                                                        std::span<const engine::FormatArg> args) {
  return FormatText(table.name, key, args);
}

std::string LocalizationManager::GetStringWithFallback(std::string_view tableName, std::string_view key) {
  try {
    // The outcome of the attempt is not checked here: the service is asked either way, and no text
    // from it leads to the key.
    if (!Initialized()) EnsureLocalizationInitializedAsync().Forget();
    if (auto text = Service().GetLocalizedString(tableName, key)) return *text;
  } catch (const std::exception& e) {
    RLog::LogError("로컬라이즈된 텍스트 가져오기 실패: " + std::string(tableName) + "/" + std::string(key) + " - " +
                   e.what());
  }
  return std::string(key);
}

std::string LocalizationManager::GetCurrentLanguageCultureCode() {
  std::string saved = SavedLocale();
  // The saved code is returned as stored, without checking that the service offers that locale.
  if (!saved.empty()) return saved;
  const std::string language = engine::DeviceInfo::SystemLanguage();
  // A Simplified Chinese device gets English, since no Simplified locale is among the supported
  // codes; "zh" with "zh-HK" gives "zh-TW".
  if (language == "zh") return IsSimplifiedChinese(engine::DeviceInfo::SystemLocale()) ? "en" : "zh-TW";
  if (language == "de") return "de-DE";
  if (language == "ja") return "ja";
  if (language == "ko") return "ko";
  return "en";
}

std::string LocalizationManager::SelectedLocaleCode() {
  const engine::Locale* locale = Service().SelectedLocale();
  return locale != nullptr ? locale->code : std::string(FALLBACK_LOCALE);
}

// Looks through the locales the service lists at this moment and does not start the initialisation
// itself.
bool LocalizationManager::IsKey(std::string_view key) {
  engine::LocalizationService& service = Service();
  for (const engine::Locale& locale : service.AvailableLocales()) {
    const engine::StringTable* table = service.GetTable(DEFAULT_TABLE, locale.code);
    if (table != nullptr && table->GetEntry(key) != nullptr) return true;
  }
  return false;
}

std::vector<std::string> LocalizationManager::TableTexts(std::string_view localeCode) {
  std::vector<std::string> texts;
  if (const engine::StringTable* table = Service().GetTable(DEFAULT_TABLE, localeCode))
    for (const engine::StringTableEntry* entry : table->Entries()) texts.push_back(entry->Value());
  return texts;
}

engine::Task<> LocalizationManager::EnsureLocalizationInitializedAsync() {
  auto& state = State();
  if (Initialized()) co_return;
  if (state.isInitializing) {
    // Another caller's attempt is running: wait until it ends, whether or not it succeeded.
    co_await engine::WaitUntil([] { return State().isInitialized || !State().isInitializing; });
    co_return;
  }
  // Nothing suspends between setting this flag and clearing it, so once the body runs, the attempt
  // ends in one go; a call made while the service is initialising meets the flag and waits instead
  // of starting a second attempt.
  state.isInitializing = true;
  try {
    auto& service = Service();
    // A service that was already initialised elsewhere is adopted as it is.
    if (!service.IsInitialized() && !service.Initialize()) {
      RLog::LogError("[LocalizationManager] 로컬라이제이션 초기화 실패: 로케일 목록을 읽을 수 없습니다");
    } else {
      state.isInitialized = true;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LocalizationManager] 로컬라이제이션 초기화 실패: ") + e.what());
  }
  // Cleared after a failure too: otherwise waiting callers would never resume and no later call
  // could retry.
  state.isInitializing = false;
}

std::optional<std::string> LocalizationManager::NormalizeLocaleCode(std::string_view code) {
  if (engine::str::IsNullOrWhiteSpace(code)) return std::nullopt;
  // Trimming and lower-casing let " KR " match "kr" and give "ko". The whole code must match, so
  // "en-us" gives none although "en" and "us" are both listed.
  const std::string c = engine::str::ToLower(engine::str::TrimView(code));
  struct Row {
    const char* locale;
    std::initializer_list<const char*> inputs;
  };
  // The inputs have to be written in lower case, because they are compared with the lowered code.
  static const Row rows[] = {
      {"zh-TW", {"zh-tw", "zh_tw", "zhtw", "tw", "hk", "mo"}},
      {"en", {"en", "us", "gb", "uk", "au", "ca"}},
      {"ko", {"ko", "kr", "kp"}},
      {"ja", {"ja", "jp"}},
      {"de-DE", {"de-de", "german", "de", "at", "ch", "li", "lu"}},
  };
  for (const auto& row : rows) {
    for (const char* input : row.inputs) {
      if (c == input) return std::string(row.locale);
    }
  }
  return std::nullopt;
}

// The country code is taken by value so that the coroutine owns it across the wait for the
// initialisation.
engine::Task<> LocalizationManager::SetLocaleFromServerCountryAsync(std::string countryCode) {
  std::string codeInUse;
  try {
    co_await EnsureLocalizationInitializedAsync();
    const std::string saved = SavedLocale();
    const auto normalized = NormalizeLocaleCode(countryCode);
    // A saved choice outranks the server's country, and the device language comes last. With
    // nothing saved, "KR" gives "ko", while "FR" is in no row and leaves the decision to the
    // device.
    std::string wanted = !saved.empty() ? saved : normalized.value_or("");
    if (wanted.empty()) wanted = GetCurrentLanguageCultureCode();
    codeInUse = wanted;

    const engine::Locale* locale = FindLocaleIgnoreCase(wanted);
    if (!locale) {
      // This second try matters when the wanted code came from the country: if "de-DE" is not
      // available and the device is Korean, "ko" is looked up. With a saved choice the call
      // returns that same code, so the lookup is skipped.
      const std::string fallback = GetCurrentLanguageCultureCode();
      if (!engine::str::EqualsIgnoreCase(fallback, wanted)) {
        locale = FindLocaleIgnoreCase(fallback);
        if (locale) codeInUse = fallback;
      }
    }
    auto& service = Service();
    // As a last resort the first locale the service lists is used, so that some language is shown.
    if (!locale && !service.AvailableLocales().empty()) {
      locale = &service.AvailableLocales().front();
      codeInUse = locale->code;
    }
    if (!locale) {
      RLog::LogError("[LocalizationManager] 로케일을 찾을 수 없습니다: " + codeInUse);
      // Set even without a locale, so that screens waiting on the flag can go on.
      IsLocaleFinalized = true;
      co_return;
    }
    const std::string selected = locale->code;
    service.SetSelectedLocale(selected);
    // Only a first choice is stored. A saved locale that is currently unavailable stays in the
    // prefs although another one is shown.
    if (saved.empty()) {
      auto& prefs = engine::Prefs::Default();
      prefs.SetString(SELECTED_LOCALE_KEY, codeInUse);
      prefs.Save();
    }
    // This has to follow the save, because the overlay picks its section through
    // GetCurrentLanguageCultureCode, which reads the saved code first. On an English device with
    // country "KR", running it earlier would pick the "en" texts for the Korean table.
    RebuildLocalizationDictionary();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LocalizationManager] 언어 설정 실패: ") + e.what());
  }
  // Reached after an exception as well, since the handler above only logs.
  IsLocaleFinalized = true;
}

// Expects one object per locale, such as {"ko": {"key": "text"}}. Empty text is ignored silently,
// while unreadable text or a missing section is logged and leaves the table unchanged.
void LocalizationManager::LoadServerLocalizationData(std::string_view jsonText, std::optional<std::string> localeCode) {
  if (jsonText.empty()) return;
  engine::json::JsonError error;
  auto parsed = engine::json::Parse(engine::WithoutBom(jsonText), &error);
  if (!parsed || !parsed->is_object()) {
    const std::string message = parsed ? std::string("the top level is not an object") : error.ToString();
    RLog::LogError("[LocalizationManager] 서버 로컬라이징 JSON 파싱 실패: " + message);
    return;
  }
  const std::string code = localeCode ? *localeCode : GetCurrentLanguageCultureCode();
  const engine::json::Json* section = nullptr;
  // A section that is present but not an object counts as missing, so a malformed "de-DE" falls
  // through to "en".
  if (auto it = parsed->find(code); it != parsed->end() && it->is_object()) {
    section = &*it;
  } else if (auto en = parsed->find(std::string(FALLBACK_LOCALE)); en != parsed->end() && en->is_object()) {
    section = &*en;
  } else {
    RLog::LogError("[LocalizationManager] 서버 데이터에 폴백 언어('en')도 없습니다.");
    return;
  }
  InjectIntoStringTable(*section);
}

// Writes into the selected locale's table whichever section was picked, so fallback English texts
// can land in a German table. Keys the server does not mention keep their present text.
void LocalizationManager::InjectIntoStringTable(const engine::json::Json& localeObject) {
  try {
    auto& service = Service();
    const engine::Locale* selected = service.SelectedLocale();
    if (!selected) return;
    engine::StringTable* table = service.GetTable(DEFAULT_TABLE, selected->code);
    if (!table) return;
    for (const auto& [key, value] : localeObject.items()) {
      std::string text = TextOf(value);
      auto* entry = table->GetEntry(key);
      if (!entry) {
        table->AddEntry(key, std::move(text));
      } else if (entry->Value() != text) {
        entry->SetValue(std::move(text));
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LocalizationManager] StringTable 주입 실패: ") + e.what());
  }
}

std::optional<std::string> LocalizationManager::ReadServerTable() {
  Managers* root = Managers::Instance();
  if (!root) return std::nullopt;
  auto* balance = root->GetManager<BalanceDataManager>();
  // Until the balance data is ready there is nothing to overlay, and both callers simply skip the
  // step.
  if (!balance || !balance->IsInitialized()) return std::nullopt;
  return balance->LoadBalanceData(SERVER_TABLE_NAME);
}

void LocalizationManager::RebuildLocalizationDictionary() {
  const auto text = ReadServerTable();
  if (text && !text->empty()) LoadServerLocalizationData(*text);
}

void LocalizationManager::OnSelectedLocaleChanged(const engine::Locale* locale) {
  if (!locale) return;
  const auto text = ReadServerTable();
  // The new locale's code is passed explicitly, because the saved choice may still name a
  // different one.
  if (text && !text->empty()) LoadServerLocalizationData(*text, locale->code);
}

void LocalizationManager::SubscribeToLocaleChanged() {
  auto& state = State();
  // Repeated calls do nothing while the service is the same; once Service() returns another one,
  // the handler is registered with that instead.
  if (state.isSubscribedToLocaleChanged && state.subscribedService == &Service()) return;
  state.subscribedService = &Service();
  state.localeChanged = Service().SelectedLocaleChanged.Subscribe(
      [](const engine::Locale& locale) { OnSelectedLocaleChanged(&locale); });
  state.isSubscribedToLocaleChanged = true;
}

void LocalizationManager::UnsubscribeFromLocaleChanged() {
  auto& state = State();
  if (!state.isSubscribedToLocaleChanged) return;
  state.localeChanged.Reset();
  state.subscribedService = nullptr;
  state.isSubscribedToLocaleChanged = false;
}

}  // namespace game
