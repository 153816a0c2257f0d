/*
 * Loads the locale list from Locales.json, tracks the selected and fallback locales by code, and
 * serves string tables read from disk on first use. Initialize must succeed before a locale can be
 * selected or a table found, since both check the code against the loaded list. Tables are cached
 * per collection and locale, including the ones that could not be loaded. A string lookup tries
 * the selected locale first and then the fallback, and a change of selection is announced through
 * SelectedLocaleChanged.
 */
#include "engine/localization/LocalizationService.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RuntimeLocal.h"
#include "engine/util/Json.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// An unreadable file and malformed JSON both give nullopt, each already logged here, so callers
// can simply return.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) {
    Log::Error("[Localization] cannot read " + file.string());
    return std::nullopt;
  }
  json::JsonError error;
  auto parsed = json::Parse(WithoutBom(*bytes), &error);
  if (!parsed) Log::Error("[Localization] malformed JSON in " + file.string() + ": " + error.ToString());
  return parsed;
}

struct LocaleRecord {
  std::string code;
  std::string name;
  VORDAN_JSON_FIELDS(LocaleRecord, code, name)
};

struct LocalesFile {
  std::string fallback;
  std::vector<LocaleRecord> locales;
  VORDAN_JSON_FIELDS(LocalesFile, fallback, locales)
};

}  // namespace

LocalizationService::LocalizationService(std::filesystem::path root) : _root(std::move(root)) {}

LocalizationService::LocalizationService() : LocalizationService(DefaultAssetsRoot() / "Localization") {}

LocalizationService& LocalizationService::Default() { return RuntimeLocal<LocalizationService>::Get(); }

bool LocalizationService::Initialize() {
  if (_initialized) return true;
  auto json = ReadJsonFile(_root / "Locales.json");
  if (!json) return false;
  json::JsonError error;
  auto file = json::FromJson<LocalesFile>(*json, &error);
  // The raw document is checked as well, so a file without "locales" is refused even if the record
  // itself could be read. No member has changed yet, so a later call starts afresh.
  if (!file || !json->is_object() || !json->contains("locales")) {
    Log::Error("[Localization] Locales.json needs an array \"locales\" of {\"code\", \"name\"}" +
               (file ? std::string() : ": " + error.ToString()));
    return false;
  }
  std::vector<Locale> locales;
  for (auto& item : file->locales) {
    Locale locale{std::move(item.code), std::move(item.name)};
    // The code becomes a file name, as in collection/code.json, so a slash or an unsafe path is
    // refused. Only that entry is dropped; the remaining ones still load.
    if (locale.code.empty() || !IsSafeAssetPath(locale.code) || locale.code.find('/') != std::string::npos) {
      Log::Error("[Localization] locale code refused: \"" + locale.code + "\"");
      continue;
    }
    bool duplicate = false;
    for (const auto& l : locales) duplicate = duplicate || l.code == locale.code;
    if (duplicate) {
      Log::Error("[Localization] duplicate locale code \"" + locale.code + "\" is skipped");
      continue;
    }
    locales.push_back(std::move(locale));
  }
  _locales = std::move(locales);
  _fallbackCode = file->fallback;
  // An unlisted fallback gives way to the first locale: with "en" and "ko" listed, a fallback of
  // "fr" becomes "en". With an empty list there is no fallback and nothing gets selected, yet
  // initialization still succeeds.
  if (!GetLocale(_fallbackCode)) {
    if (!_fallbackCode.empty()) Log::Error("[Localization] fallback locale \"" + _fallbackCode + "\" is not listed");
    _fallbackCode = _locales.empty() ? std::string() : _locales.front().code;
  }
  // Set before the selection below, whose handlers may call Initialize again and must then return
  // at once.
  _initialized = true;
  if (!SelectedLocale() && !_fallbackCode.empty()) SetSelectedLocale(_fallbackCode);
  return true;
}

// The pointer refers into _locales and is valid only until that list is replaced or cleared.
const Locale* LocalizationService::GetLocale(std::string_view code) const {
  for (const auto& l : _locales) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

const Locale* LocalizationService::FallbackLocale() const { return GetLocale(_fallbackCode); }

const Locale* LocalizationService::SelectedLocale() const {
  return _selectedCode.empty() ? nullptr : GetLocale(_selectedCode);
}

bool LocalizationService::SetSelectedLocale(std::string_view code) {
  const Locale* locale = GetLocale(code);
  if (!locale) return false;
  // Selecting the current locale again succeeds without raising the event. An unknown code has
  // already returned false, leaving the selection as it was.
  if (_selectedCode == locale->code) return true;
  _selectedCode = locale->code;
  const Locale copy = *locale;  // handlers may change the locale list
  SelectedLocaleChanged.Invoke(copy);
  return true;
}

int32_t LocalizationService::AddSelectedLocaleChanged(LocaleChangedHandler handler) {
  return static_cast<int32_t>(SelectedLocaleChanged.Add(std::move(handler)));
}

void LocalizationService::RemoveSelectedLocaleChanged(int32_t handle) {
  if (handle > 0) SelectedLocaleChanged.Remove(static_cast<EventHandle>(handle));
}

Task<bool> LocalizationService::InitializeAsync() {
  if (_initialized) return FromResult(true);
  // Callers that arrive during a running initialization share its task. A completed task seen here
  // did not leave the service initialized, so a new attempt replaces it.
  if (_initialization && !_initialization->IsCompleted()) return *_initialization;
  _initialization = RunInitialization();
  return *_initialization;
}

Task<bool> LocalizationService::RunInitialization() {
  // The file is read only after this wait, and then synchronously in one go.
  co_await NextFrame();
  co_return Initialize();
}

std::unique_ptr<StringTable> LocalizationService::LoadTable(const std::string& collection,
                                                            const std::string& code) const {
  if (collection.find('/') != std::string::npos) return nullptr;
  auto file = ResolveAssetPath(_root, collection + "/" + code + ".json");
  if (!file) {
    Log::Warning("[Localization] table name refused: \"" + collection + "\"");
    return nullptr;
  }
  std::error_code ec;
  // A table that does not exist for a locale is an ordinary case and is not logged; the error_code
  // overload keeps a file system error from throwing.
  if (!std::filesystem::is_regular_file(*file, ec)) return nullptr;
  auto json = ReadJsonFile(*file);
  if (!json) return nullptr;
  if (!json->is_object() || !json->contains("entries") || !(*json)["entries"].is_object()) {
    Log::Error("[Localization] " + file->string() + " needs an object \"entries\"");
    return nullptr;
  }
  auto table = std::make_unique<StringTable>(collection, code);
  for (const auto& [key, value] : (*json)["entries"].items()) {
    // Values that are not strings are kept as their JSON text, so the number 5 becomes "5" and
    // true becomes "true".
    table->AddEntry(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return table;
}

StringTable* LocalizationService::GetTable(std::string_view collection) {
  if (_selectedCode.empty()) return nullptr;
  return GetTable(collection, _selectedCode);
}

StringTable* LocalizationService::GetTable(std::string_view collection, std::string_view localeCode) {
  // Unlisted codes return before the cache is touched, so they leave no entries in it.
  if (!GetLocale(localeCode)) return nullptr;
  auto key = std::make_pair(std::string(collection), std::string(localeCode));
  auto it = _tables.find(key);
  if (it == _tables.end()) {
    // A missing table is remembered as missing, so lookups do not touch the disk again.
    it = _tables.emplace(key, LoadTable(key.first, key.second)).first;
  }
  return it->second.get();
}

StringTable* LocalizationService::GetOrCreateTable(std::string_view collection, std::string_view localeCode) {
  if (auto* table = GetTable(collection, localeCode)) return table;
  // GetTable gives null both for an unlisted locale and for a missing table; only the second may
  // be created.
  if (!GetLocale(localeCode)) return nullptr;
  // This normally finds the null slot GetTable has just cached and replaces it with an empty
  // table. The new table exists in memory only, and later GetTable calls return it.
  auto& slot = _tables[std::make_pair(std::string(collection), std::string(localeCode))];
  slot = std::make_unique<StringTable>(std::string(collection), std::string(localeCode));
  return slot.get();
}

// The fallback is consulted when the selected locale lacks either the table or just this key. With
// "ko" selected and "en" as fallback, a key found only in the "en" table returns the "en" text.
// The second lookup is skipped when both codes are equal, and nullopt means neither had the key.
std::optional<std::string> LocalizationService::GetLocalizedString(std::string_view collection,
                                                                   std::string_view key) {
  if (auto* table = GetTable(collection)) {
    if (const auto* entry = table->GetEntry(key)) return entry->Value();
  }
  if (!_fallbackCode.empty() && _fallbackCode != _selectedCode) {
    if (auto* table = GetTable(collection, _fallbackCode)) {
      if (const auto* entry = table->GetEntry(key)) return entry->Value();
    }
  }
  return std::nullopt;
}

// Frees the tables and locales, so pointers obtained from the getters must not be used afterwards.
// Handlers are removed without being told, and the next Initialize reads Locales.json again and
// selects the fallback.
void LocalizationService::Reset() {
  _initialized = false;
  _locales.clear();
  _fallbackCode.clear();
  _selectedCode.clear();
  _tables.clear();
  SelectedLocaleChanged.Clear();
  _initialization.reset();
}

}  // namespace engine
