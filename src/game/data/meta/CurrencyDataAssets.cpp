#include "game/data/meta/CurrencyDataAssets.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void CurrencyDataSOAsset::RegisterAssetLoader() { RegisterJsonDataAssetOnce<CurrencyDataSOAsset, CurrencyDataSO>(); }
void CurrencySettingsDataSOAsset::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<CurrencySettingsDataSOAsset, CurrencySettingsDataSO>();
}
void StaminaSettingDataSOAsset::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<StaminaSettingDataSOAsset, StaminaSettingDataSO>();
}
void StaminaPurchaseDataSOAsset::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<StaminaPurchaseDataSOAsset, StaminaPurchaseDataSO>();
}
void SupplyStaminaSettingDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<SupplyStaminaSettingDataSO, SupplyStaminaSettingData>();
}

}  // namespace game
