/*
 * Ties each shop asset type to the plain record whose JSON fields fill it, through one
 * registration call per type. The second template argument is the record the asset inherits, so a
 * new shop table needs its own pair here.
 */
#include "game/data/meta/ShopDataSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void DailyShopDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DailyShopDataSO, DailyShopData>(); }
void DailyShopSettingsDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<DailyShopSettingsDataSO, DailyShopSettingsData>();
}
void GemShopDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<GemShopDataSO, GemShopData>(); }
void GoldShopDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<GoldShopDataSO, GoldShopData>(); }
void MaterialShopDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MaterialShopDataSO, MaterialShopData>(); }
void TimeLimitedShopDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<TimeLimitedShopDataSO, TimeLimitedShopData>();
}
void SelectionBoxDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<SelectionBoxDataSO, SelectionBoxData>(); }
void SelectionBoxGroupDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<SelectionBoxGroupDataSO, SelectionBoxGroupData>();
}
// This asset is declared without the header's macro because it also has ConvertToData; its
// registration has the same form as the rest.
void SpecialPriceShopDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<SpecialPriceShopDataSO, SpecialPriceShopDataData>();
}

}  // namespace game
