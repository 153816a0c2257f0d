#include "game/data/meta/MinionAssetRecords.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void MinionDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MinionDataSO, MinionData>(); }
void MinionDropDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MinionDropDataSO, MinionDropData>(); }
void MinionSkillEffectMappingSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<MinionSkillEffectMappingSO, MinionSkillEffectMappingData>();
}

void MinionDarkConfigSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MinionDarkConfigSO, MinionDarkConfigData>(); }
void MinionNomNommyConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<MinionNomNommyConfigSO, MinionNomNommyConfigData>();
}

void MinionSkillEffectMappingSO::BuildCache() {
  if (_isCacheBuilt) return;
  _cache.clear();
  for (const std::shared_ptr<SkillEffectEntry>& entry : _mappings) {
    if (!entry || entry->skillType == EMinionSkillType::None) continue;
    _cache[entry->skillType] = entry;
  }
  _isCacheBuilt = true;
}

const SkillEffectEntry* MinionSkillEffectMappingSO::GetEffectEntry(EMinionSkillType skillType) {
  BuildCache();
  auto found = _cache.find(skillType);
  return found == _cache.end() ? nullptr : found->second.get();
}

EEffectType MinionSkillEffectMappingSO::GetHitEffectType(EMinionSkillType skillType) {
  const SkillEffectEntry* entry = GetEffectEntry(skillType);
  return entry && entry->hitEffectType != EEffectType::None ? entry->hitEffectType : _defaultHitEffect;
}

EEffectType MinionSkillEffectMappingSO::GetCastEffectType(EMinionSkillType skillType) {
  const SkillEffectEntry* entry = GetEffectEntry(skillType);
  return entry && entry->castEffectType != EEffectType::None ? entry->castEffectType : _defaultCastEffect;
}

EEffectType MinionSkillEffectMappingSO::GetProjectileEffectType(EMinionSkillType skillType) {
  const SkillEffectEntry* entry = GetEffectEntry(skillType);
  return entry ? entry->projectileEffectType : EEffectType::None;
}

const MinionUIPrefabEntry* MinionUIPrefabRegistrySO::GetEntry(int32_t minionId) const {
  for (const MinionUIPrefabEntry& entry : _entries) {
    if (entry._minionId == minionId) return &entry;
  }
  return nullptr;
}

const std::string* MinionUIPrefabRegistrySO::GetPrefab(int32_t minionId) const {
  const MinionUIPrefabEntry* entry = GetEntry(minionId);
  return entry ? &entry->_prefab : nullptr;
}

}  // namespace game
