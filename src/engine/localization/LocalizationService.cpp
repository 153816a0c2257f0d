#include "engine/localization/LocalizationService.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) {
    Log::Error("[Localization] cannot read " + file.string());
    return std::nullopt;
  }
  try {
    return Json::parse(WithoutBom(*bytes));
  } catch (const std::exception& e) {
    Log::Error("[Localization] malformed JSON in " + file.string() + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace

LocalizationService::LocalizationService(std::filesystem::path root) : _root(std::move(root)) {}

LocalizationService& LocalizationService::Default() {
  static LocalizationService instance(DefaultAssetsRoot() / "Localization");
  return instance;
}

bool LocalizationService::Initialize() {
  if (_initialized) return true;
  auto json = ReadJsonFile(_root / "Locales.json");
  if (!json) return false;
  if (!json->is_object() || !json->contains("locales") || !(*json)["locales"].is_array()) {
    Log::Error("[Localization] Locales.json needs an array \"locales\"");
    return false;
  }
  std::vector<Locale> locales;
  for (const auto& item : (*json)["locales"]) {
    if (!item.is_object() || !item.contains("code") || !item["code"].is_string()) {
      Log::Error("[Localization] a locale without a \"code\" text is skipped");
      continue;
    }
    Locale locale;
    locale.code = item["code"].get<std::string>();
    if (locale.code.empty() || !IsSafeAssetPath(locale.code) ||
        locale.code.find('/') != std::string::npos) {
      Log::Error("[Localization] locale code refused: \"" + locale.code + "\"");
      continue;
    }
    if (item.contains("name") && item["name"].is_string()) locale.name = item["name"].get<std::string>();
    bool duplicate = false;
    for (const auto& l : locales) duplicate = duplicate || l.code == locale.code;
    if (duplicate) {
      Log::Error("[Localization] duplicate locale code \"" + locale.code + "\" is skipped");
      continue;
    }
    locales.push_back(std::move(locale));
  }
  _locales = std::move(locales);
  _fallbackCode.clear();
  if (json->contains("fallback") && (*json)["fallback"].is_string()) {
    _fallbackCode = (*json)["fallback"].get<std::string>();
  }
  if (!GetLocale(_fallbackCode)) {
    if (!_fallbackCode.empty()) Log::Error("[Localization] fallback locale \"" + _fallbackCode + "\" is not listed");
    _fallbackCode = _locales.empty() ? std::string() : _locales.front().code;
  }
  _initialized = true;
  if (!SelectedLocale() && !_fallbackCode.empty()) SetSelectedLocale(_fallbackCode);
  return true;
}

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
  if (_selectedCode == locale->code) return true;
  _selectedCode = locale->code;
  const Locale copy = *locale;
  auto handlers = _handlers;  // a handler may add or remove handlers
  for (auto& [id, handler] : handlers) {
    if (handler) handler(copy);
  }
  return true;
}

int32_t LocalizationService::AddSelectedLocaleChanged(LocaleChangedHandler handler) {
  const int32_t id = _nextHandle++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void LocalizationService::RemoveSelectedLocaleChanged(int32_t handle) {
  std::erase_if(_handlers, [handle](const auto& h) { return h.first == handle; });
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
  if (!std::filesystem::is_regular_file(*file, ec)) return nullptr;
  auto json = ReadJsonFile(*file);
  if (!json) return nullptr;
  if (!json->is_object() || !json->contains("entries") || !(*json)["entries"].is_object()) {
    Log::Error("[Localization] " + file->string() + " needs an object \"entries\"");
    return nullptr;
  }
  auto table = std::make_unique<StringTable>(collection, code);
  for (const auto& [key, value] : (*json)["entries"].items()) {
    table->AddEntry(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return table;
}

StringTable* LocalizationService::GetTable(std::string_view collection) {
  if (_selectedCode.empty()) return nullptr;
  return GetTable(collection, _selectedCode);
}

StringTable* LocalizationService::GetTable(std::string_view collection, std::string_view localeCode) {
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
  if (!GetLocale(localeCode)) return nullptr;
  auto& slot = _tables[std::make_pair(std::string(collection), std::string(localeCode))];
  slot = std::make_unique<StringTable>(std::string(collection), std::string(localeCode));
  return slot.get();
}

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

void LocalizationService::Reset() {
  _initialized = false;
  _locales.clear();
  _fallbackCode.clear();
  _selectedCode.clear();
  _tables.clear();
  _handlers.clear();
}

}  // namespace engine
