#pragma once
// The shipped data-asset forms of the currency tables ("ScriptableObjects/<table>/", one file per
// row): each asset type is its table's runtime record (CurrencyDataSO.h) with the asset base, so a
// reader that loads the folder uses the assets as the records. Files hold the record's fields
// (enumerations as integers or member names). Also the supply-stamina settings, which exist as an
// asset only; a new record holds the shipped defaults.

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/data/meta/CurrencyDataSO.h"

namespace game {

struct CurrencyDataSOAsset final : engine::DataAsset, CurrencyDataSO {
  static constexpr const char* FOLDER = "ScriptableObjects/CurrencyData";
  static void RegisterAssetLoader();
};

struct CurrencySettingsDataSOAsset final : engine::DataAsset, CurrencySettingsDataSO {
  static constexpr const char* FOLDER = "ScriptableObjects/CurrencySettingsData";
  static void RegisterAssetLoader();
};

struct StaminaSettingDataSOAsset final : engine::DataAsset, StaminaSettingDataSO {
  static constexpr const char* FOLDER = "ScriptableObjects/StaminaSettingData";
  static void RegisterAssetLoader();
};

struct StaminaPurchaseDataSOAsset final : engine::DataAsset, StaminaPurchaseDataSO {
  static constexpr const char* FOLDER = "ScriptableObjects/StaminaPurchaseData";
  static void RegisterAssetLoader();
};

struct SupplyStaminaSettingData {
  int32_t creationTimeSeconds = 21600;     // 6 hours
  int32_t expirationTimeSeconds = 648000;  // 7.5 days
  int32_t staminaPerBundle = 15;
  int32_t maxStorageLimit = 28;
  std::string displayTitle = "보급 스태미나";
  std::string displayDescription = "시간에 따라 자동으로 생성되는 스태미나입니다.";
  VORDAN_JSON_FIELDS(SupplyStaminaSettingData, creationTimeSeconds, expirationTimeSeconds, staminaPerBundle,
                     maxStorageLimit, displayTitle, displayDescription)
};

struct SupplyStaminaSettingDataSO final : engine::DataAsset, SupplyStaminaSettingData {
  static constexpr const char* FOLDER = "ScriptableObjects/SupplyStaminaSettingData";
  static void RegisterAssetLoader();
};

}  // namespace game
