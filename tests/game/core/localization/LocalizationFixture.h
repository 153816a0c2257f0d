#pragma once
// A fresh localisation state per test: a localisation service of its own over the shipped
// tables (or over a locale list the test writes), a settings store in a temporary data folder,
// and a pinned device language. Everything is restored afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game {

class LocalizationFixture : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    std::filesystem::create_directories(temp() / "data");
    _dataDir.emplace("VORDAN_DATA_DIR", (temp() / "data").c_str());
    engine::Prefs::ResetDefault();
    engine::DeviceInfo::SetSystemLanguageOverride("en_US.UTF-8");
    LocalizationManager::ResetForTests();
    UseShippedTables();
  }

  void TearDown() override {
    LocalizationManager::ResetForTests();
    LocalizationManager::UseService(nullptr);
    _service.reset();
    engine::DeviceInfo::ResetForTests();
    engine::Prefs::ResetDefault();
    _dataDir.reset();
    support::EngineTest::TearDown();
  }

  // A service over assets/Localization as shipped.
  void UseShippedTables() { UseRoot(std::filesystem::path(VORDAN_ASSETS_DIR) / "Localization"); }

  // A service whose locale list holds `codes` (fallback "en" when listed), with the shipped
  // English and Korean tables copied in.
  void UseLocales(const std::vector<std::string>& codes) {
    const auto root = temp() / "Localization";
    std::filesystem::create_directories(root / "LocalizationTables");
    std::string list = "{\"fallback\":\"en\",\"locales\":[";
    for (size_t i = 0; i < codes.size(); ++i) list += (i ? "," : "") + std::string("{\"code\":\"") + codes[i] + "\"}";
    list += "]}";
    _temp.Write("Localization/Locales.json", list);
    for (const char* code : {"en", "ko"}) {
      const auto name = std::string(code) + ".json";
      std::filesystem::copy_file(std::filesystem::path(VORDAN_ASSETS_DIR) / "Localization" / "LocalizationTables" / name,
                                 root / "LocalizationTables" / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    UseRoot(root);
  }

  // Initialises the manager and selects the locale.
  void SelectLocale(const std::string& code) {
    LocalizationManager::EnsureLocalizationInitializedAsync().GetResult();
    ASSERT_TRUE(service().SetSelectedLocale(code)) << code;
  }

  // An in-memory entry for this test only.
  void AddText(const std::string& locale, const std::string& key, const std::string& text) {
    service().Initialize();
    auto* table = service().GetOrCreateTable(LocalizationManager::DEFAULT_TABLE, locale);
    ASSERT_NE(table, nullptr) << locale;
    table->AddEntry(key, text);
  }

  void SetDeviceLanguage(const std::string& locale) { engine::DeviceInfo::SetSystemLanguageOverride(locale); }
  std::string SavedLocale() const { return engine::Prefs::Default().GetString(LocalizationManager::SELECTED_LOCALE_KEY); }
  void SaveLocale(const std::string& code) { engine::Prefs::Default().SetString(LocalizationManager::SELECTED_LOCALE_KEY, code); }
  std::string SelectedCode() {
    const auto* locale = service().SelectedLocale();
    return locale ? locale->code : std::string();
  }

  engine::LocalizationService& service() { return *_service; }
  const std::filesystem::path& temp() const { return _temp.Path(); }

 private:
  void UseRoot(const std::filesystem::path& root) {
    LocalizationManager::ResetForTests();
    _service = std::make_unique<engine::LocalizationService>(root);
    LocalizationManager::UseService(_service.get());
  }

  support::TempDir _temp;  // made with the fixture: a derived fixture's members may use temp()
  std::optional<support::ScopedEnv> _dataDir;
  std::unique_ptr<engine::LocalizationService> _service;
};

}  // namespace game
