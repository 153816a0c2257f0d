#pragma once
// The localisation table service: the available locales, the selected locale with a change
// event, and string tables per collection and locale read from assets/Localization/.
//
// Files (see assets/Localization/README.md):
//   Localization/Locales.json                      {"fallback": "en", "locales": [{"code", "name"}]}
//   Localization/<collection>/<locale code>.json   {"collection", "locale", "entries": {key: text}}
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/StringTable.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"

namespace engine {

struct Locale {
  std::string code;  // identifier such as "en", "ko", "zh-TW"
  std::string name;  // display name
};

class LocalizationService {
 public:
  using LocaleChangedHandler = std::function<void(const Locale&)>;

  // `root` is the folder that holds Locales.json and one folder per collection.
  explicit LocalizationService(std::filesystem::path root);
  // Rooted at <assets root>/Localization.
  LocalizationService();

  // The service of the current engine runtime (made on first use, gone with the runtime;
  // without a runtime a process-wide one), rooted at <assets root>/Localization.
  static LocalizationService& Default();
  void Attach(class Engine&) {}

  // Raised after the selected locale changed, with the new locale.
  Event<const Locale&> SelectedLocaleChanged;

  // Reads the locale list and selects the fallback locale when none is selected yet. Safe to
  // call again (does nothing once done). A missing or malformed list is logged, leaves the
  // service uninitialised and returns false; a later call tries again.
  bool Initialize();
  bool IsInitialized() const { return _initialized; }
  // The initialisation operation: one shared attempt that reads the locale list on the next
  // frame and completes with whether it succeeded (at once when already initialised). A failed
  // attempt ends the operation; the next call starts a new one.
  Task<bool> InitializeAsync();

  const std::vector<Locale>& AvailableLocales() const { return _locales; }
  const Locale* GetLocale(std::string_view code) const;  // exact match
  const Locale* FallbackLocale() const;
  const Locale* SelectedLocale() const;
  // Selects the locale with that code (exact); false when there is none. Raises the change
  // event when the selection actually changes.
  bool SetSelectedLocale(std::string_view code);
  bool SetSelectedLocale(const Locale& locale) { return SetSelectedLocale(locale.code); }

  // Handle-based subscription to SelectedLocaleChanged.
  int32_t AddSelectedLocaleChanged(LocaleChangedHandler handler);
  void RemoveSelectedLocaleChanged(int32_t handle);

  // The table of the collection for the selected locale / a locale; loaded on first use. Null
  // when there is no such table (no file, unknown locale, malformed file — the last is logged).
  StringTable* GetTable(std::string_view collection);
  StringTable* GetTable(std::string_view collection, std::string_view localeCode);
  // Makes an empty in-memory table when none exists yet; returns the table.
  StringTable* GetOrCreateTable(std::string_view collection, std::string_view localeCode);

  // The text of the key in the selected locale, else in the fallback locale, else nothing.
  std::optional<std::string> GetLocalizedString(std::string_view collection, std::string_view key);

  // Forgets tables, locales, selection and handlers (tests).
  void Reset();

 private:
  std::unique_ptr<StringTable> LoadTable(const std::string& collection, const std::string& code) const;
  Task<bool> RunInitialization();

  std::filesystem::path _root;
  bool _initialized = false;
  std::vector<Locale> _locales;
  std::string _fallbackCode;
  std::string _selectedCode;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<StringTable>> _tables;
  std::optional<Task<bool>> _initialization;
};

}  // namespace engine
