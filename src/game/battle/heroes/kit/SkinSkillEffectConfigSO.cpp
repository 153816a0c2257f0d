/*
 * Finds the tuning asset, falling back to one built from the field defaults, and picks the angle
 * or position list for a count.
 */
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"

#include "engine/assets/AssetDatabase.h"
#include "game/data/DataAssetLoaders.h"

namespace game {

void SkinSkillEffectConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<SkinSkillEffectConfigSO, SkinSkillEffectConfigData>();
}

std::shared_ptr<const SkinSkillEffectConfigSO> SkinSkillEffectConfigSO::LoadOrDefaults() {
  // Comes before the load so the database knows how to decode this type.
  RegisterAssetLoader();
  if (auto shipped = engine::AssetDatabase::Default().Load<SkinSkillEffectConfigSO>(RESOURCE_PATH)) return shipped;
  // Built on first need and then shared; the next call still tries the asset first.
  static const auto defaults = std::make_shared<const SkinSkillEffectConfigSO>();
  return defaults;
}

const std::vector<engine::Vector2>& SkinSkillEffectConfigSO::GetElectricOrbPositions(int32_t count) const {
  switch (count) {
    case 2: return _electricOrbPositions2;
    case 3: return _electricOrbPositions3;
    case 4: return _electricOrbPositions4;
    case 5: return _electricOrbPositions5;
    // A count of 7 gets one position, so loop over the returned list's size, not the requested
    // count.
    default: return _electricOrbPositions1;
  }
}

const std::vector<float>& SkinSkillEffectConfigSO::GetFanBlizzardAngles(int32_t count) const {
  switch (count) {
    case 2: return _fanBlizzardAngles2;
    case 3: return _fanBlizzardAngles3;
    case 4: return _fanBlizzardAngles4;
    case 5: return _fanBlizzardAngles5;
    default: return _fanBlizzardAngles1;
  }
}

}  // namespace game
