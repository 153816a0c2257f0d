#pragma once
// Localised texts by key over the engine's localisation service: lookups in the string table
// collection "LocalizationTables" (or another collection) of the selected locale, composite
// formatting, the choice of the locale (saved choice, the server's country, the device language)
// and the overlay of the texts the server delivers in the balance table "LocalizationData".
// Static; main thread only. A text that cannot be found shows as its key.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"

namespace engine {
class LocalizationService;
struct Locale;
}  // namespace engine

namespace game {

class LocalizationManager {
 public:
  static constexpr std::string_view DEFAULT_TABLE = "LocalizationTables";
  static constexpr std::string_view SELECTED_LOCALE_KEY = "SelectedLocale";
  static constexpr std::string_view SERVER_TABLE_NAME = "LocalizationData";
  static constexpr std::string_view FALLBACK_LOCALE = "en";

  // Names a table collection other than "LocalizationTables" in the formatting calls.
  struct Table {
    explicit Table(std::string_view tableName) : name(tableName) {}
    std::string_view name;
  };

  static std::string GetLocalizedText(std::string_view key);
  static std::string GetLocalizedText(std::string_view tableName, std::string_view key);

  // The text used as a composite format; with no arguments the text is returned unformatted. A
  // formatting failure is logged and gives the key.
  static std::string GetLocalizedTextFormat(std::string_view key, std::span<const engine::FormatArg> args);
  static std::string GetLocalizedTextFormat(Table table, std::string_view key,
                                            std::span<const engine::FormatArg> args);
  static std::string GetLocalizedTextFormat(std::string_view key, const std::vector<engine::FormatArg>& args) {
    return GetLocalizedTextFormat(key, std::span<const engine::FormatArg>(args));
  }
  template <class... Args>
  static std::string GetLocalizedTextFormat(std::string_view key, const Args&... args) {
    const engine::FormatArg list[] = {engine::FormatArg(args)..., engine::FormatArg(0)};
    return GetLocalizedTextFormat(key, std::span<const engine::FormatArg>(list, sizeof...(Args)));
  }
  template <class... Args>
  static std::string GetLocalizedTextFormat(Table table, std::string_view key, const Args&... args) {
    const engine::FormatArg list[] = {engine::FormatArg(args)..., engine::FormatArg(0)};
    return GetLocalizedTextFormat(table, key, std::span<const engine::FormatArg>(list, sizeof...(Args)));
  }

  // The entry of the selected locale, else of the service's fallback locale, else the key.
  static std::string GetStringWithFallback(std::string_view tableName, std::string_view key);

  // The locale code for server texts and requests: the saved choice, else from the device language.
  static std::string GetCurrentLanguageCultureCode();

  // The code of the locale the texts are shown in (the fallback locale's before one is selected).
  static std::string SelectedLocaleCode();
  // Whether a table of the default collection, in any available locale, holds the key.
  static bool IsKey(std::string_view key);
  // The texts of the default table in a locale, in table order; none when it is not loaded.
  static std::vector<std::string> TableTexts(std::string_view localeCode);

  // Completes when the localisation service is initialised or the attempt failed.
  static engine::Task<void> EnsureLocalizationInitializedAsync();
  // Chooses and applies the locale after a login that reported the account's country.
  static engine::Task<void> SetLocaleFromServerCountryAsync(std::string countryCode);

  // Lays the texts of one locale of a "LocalizationData" text over the current string table.
  static void LoadServerLocalizationData(std::string_view jsonText, std::optional<std::string> localeCode = {});
  static void RebuildLocalizationDictionary();
  static void SubscribeToLocaleChanged();
  static void UnsubscribeFromLocaleChanged();

  // A supported locale code for a country or language code, or none.
  static std::optional<std::string> NormalizeLocaleCode(std::string_view code);

  // Whether the localisation service has finished its initialisation.
  static bool IsInitialized();
  // Set once start-up has settled the locale (the saved choice, else the server's country, else
  // the device language), also when settling it failed; screens that wait for the language
  // (the splash) read it.
  static inline bool IsLocaleFinalized = false;

  // The service the lookups use (null: engine::LocalizationService::Default()), and the state of
  // a fresh process; for tests.
  static void UseService(engine::LocalizationService* service);
  static void ResetForTests();

 private:
  static void InjectIntoStringTable(const engine::json::Json& localeObject);
  static void OnSelectedLocaleChanged(const engine::Locale* locale);
  // "LocalizationData" from the balance-data manager when it exists and is initialised.
  static std::optional<std::string> ReadServerTable();
  static std::string FormatText(std::string_view tableName, std::string_view key,
                                std::span<const engine::FormatArg> args);
};

}  // namespace game
