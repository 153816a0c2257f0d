/*
 * Registers the JSON loaders of the skin tables and of the two skill tuning records, and searches
 * the unit-skin resource table. A caller first finds an entry by skin id or hero, then asks that
 * entry for a sub-object's visuals. Both steps return pointers into the config's nested lists, so
 * the config must outlive them and its lists must stay unchanged.
 */
#include "game/data/skins/SkinTableRecords.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void VordanSkinDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<VordanSkinDataSO, VordanSkinData>(); }
void MarineSkinDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MarineSkinDataSO, MarineSkinData>(); }
void UnitSkinDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<UnitSkinDataSO, UnitSkinData>(); }
void WeaponskinDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<WeaponskinDataSO, WeaponskinData>(); }
void UnitSkinResourceConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<UnitSkinResourceConfigSO, UnitSkinResourceConfigData>();
}

void SpaceOrbConfigSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<SpaceOrbConfigSO, SpaceOrbConfigData>(); }
void EmergencyDefenseConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<EmergencyDefenseConfigSO, EmergencyDefenseConfigData>();
}

const SubObjectSkinResource* UnitSkinResourceEntry::GetSubObjectResource(ESubObjectType type) const {
  for (const SubObjectSkinResource& resource : _subObjectResources) {
    if (resource._subObjectType == type) return &resource;
  }
  return nullptr;
}

const UnitSkinResourceEntry* UnitSkinResourceConfigSO::GetEntry(std::string_view unitSkinId) const {
  // An entry whose _unitSkinId was left at its empty default would otherwise match an empty
  // request.
  if (unitSkinId.empty()) return nullptr;
  for (const UnitSkinResourceEntry& entry : _entries) {
    if (entry._unitSkinId == unitSkinId) return &entry;
  }
  return nullptr;
}

// Several entries may share a hero, so all matches are gathered. The vector belongs to the caller,
// but the entries it points to still belong to the config.
std::vector<const UnitSkinResourceEntry*> UnitSkinResourceConfigSO::GetEntriesByUnitType(EUnitType unitType) const {
  std::vector<const UnitSkinResourceEntry*> entries;
  for (const UnitSkinResourceEntry& entry : _entries) {
    if (entry._targetUnit == unitType) entries.push_back(&entry);
  }
  return entries;
}

}  // namespace game
