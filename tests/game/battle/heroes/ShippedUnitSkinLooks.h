#pragma once
// The unit skins the shipped tables give the heroes, worn: each hero wears the first skin of
// "ScriptableObjects/UnitSkinData" that targets it, with that skin's looks from the shipped
// unit-skin resource table, answered as the unit skin manager answers them. Tests bind it as the
// heroes' IUnitSkinResourceSource to see that shipped skins reach the hero templates.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "engine/util/Enum.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/data/skins/SkinTableRecords.h"

namespace game::enemytest {

class ShippedUnitSkinLooks : public game::IUnitSkinResourceSource {
 public:
  ShippedUnitSkinLooks() {
    game::UnitSkinDataSO::RegisterAssetLoader();
    game::UnitSkinResourceConfigSO::RegisterAssetLoader();
    auto& assets = engine::AssetDatabase::Default();
    for (const auto& row : assets.LoadAll<game::UnitSkinDataSO>(game::UnitSkinDataSO::FOLDER))
      if (row && !row->unitSkinId.empty()) worn.try_emplace(row->targetUnit, row->unitSkinId);
    config = assets.Load<game::UnitSkinResourceConfigSO>(game::UnitSkinResourceConfigSO::PATH);
  }

  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(game::EUnitType, const std::string&) const override {
    return nullptr;
  }
  std::shared_ptr<const engine::AnimatorController> GetSubObjectAnimator(game::EUnitType unitType,
                                                                       const std::string& subObject) const override {
    const auto type = engine::EnumTryParse<game::ESubObjectType>(subObject);
    const game::UnitSkinResourceEntry* entry = Entry(unitType);
    const game::SubObjectSkinResource* resource = entry && type ? entry->GetSubObjectResource(*type) : nullptr;
    if (resource == nullptr || resource->animator().empty()) return nullptr;
    return engine::AssetDatabase::Default().Load<engine::AnimatorController>(resource->animator());
  }
  std::optional<game::EEffectType> GetHitEffect(game::EUnitType unitType) const override {
    const game::UnitSkinResourceEntry* entry = Entry(unitType);
    if (entry == nullptr || entry->HitEffect() == game::EEffectType::None) return std::nullopt;
    return entry->HitEffect();
  }
  std::optional<std::string> GetEquippedSkinId(game::EUnitType unitType) const override {
    auto it = worn.find(unitType);
    return it == worn.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<std::array<std::string, 3>> GetSubObjectStageSprites(game::EUnitType unitType,
                                                                     const std::string& subObject) const override {
    const auto type = engine::EnumTryParse<game::ESubObjectType>(subObject);
    const game::UnitSkinResourceEntry* entry = Entry(unitType);
    const game::SubObjectSkinResource* resource = entry && type ? entry->GetSubObjectResource(*type) : nullptr;
    if (resource == nullptr || !resource->HasSprites()) return std::nullopt;
    return std::array<std::string, 3>{resource->stage1Sprite(), resource->stage2Sprite(), resource->stage3Sprite()};
  }

  // The worn skin's entry in the shipped resource table, or null.
  const game::UnitSkinResourceEntry* Entry(game::EUnitType unitType) const {
    const auto id = GetEquippedSkinId(unitType);
    return config && id ? config->GetEntry(*id) : nullptr;
  }

  std::map<game::EUnitType, std::string> worn;
  std::shared_ptr<const game::UnitSkinResourceConfigSO> config;
};

}  // namespace game::enemytest
