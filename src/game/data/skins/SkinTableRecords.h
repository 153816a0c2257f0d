#pragma once
// The skins built into the app: Vordan skins ("ScriptableObjects/VordanSkinData"), Marine skins
// ("ScriptableObjects/MarineSkinData"), the other heroes' skins ("ScriptableObjects/UnitSkinData"),
// Marine weapon skins ("ScriptableObjects/WeaponskinData"), the unit-skin resource table
// ("ScriptableObjects/SkinSystem/UnitSkinResourceConfig") and the two tuning records of the
// SpaceOrb and EmergencyDefense Vordan skin skills. One asset per rank row; the skin service keeps
// the asset name of each for its checks. Resource fields (animators, templates, sprites, projectile
// templates) are asset paths that are only carried here: whoever loads one goes through the asset
// path guard.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/damage/ERaceDamageType.h"
#include "game/battle/heroes/EMuzzleEffectType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/ESkillEffectType.h"
#include "game/meta/skins/ESkinRarity.h"
#include "game/meta/skins/ESkinSkillCategoryType.h"
#include "game/meta/skins/ESubObjectType.h"
#include "game/meta/skins/EUnitSkinSkillType.h"
#include "game/meta/skins/EVordanSkinSkillType.h"
#include "game/data/skins/VordanSkinSkillConfigs.h"

namespace game {

struct VordanSkinData {
  int32_t id = 0;
  std::string skinId;
  ESkinRarity rarity = ESkinRarity::Legendary;
  std::string desc;
  EVordanSkinSkillType skillType = EVordanSkinSkillType::None;
  float skillValue = 0.0f;
  int32_t rank = 0;
  float addMaxHp = 0.0f;
  ECurrencyType costType1 = ECurrencyType::None;
  ECurrencyType costType2 = ECurrencyType::None;
  int32_t vordanId = 0;
  VORDAN_JSON_FIELDS(VordanSkinData, id, skinId, rarity, desc, skillType, skillValue, rank, addMaxHp, costType1,
                     costType2, vordanId)
};

struct VordanSkinDataSO final : engine::DataAsset, VordanSkinData {
  static constexpr const char* FOLDER = "ScriptableObjects/VordanSkinData";
  static void RegisterAssetLoader();
};

struct MarineSkinData {
  int32_t id = 0;
  std::string heroSkinId;
  ESkinRarity skinRarity = ESkinRarity::Legendary;
  EUnitType targetUnit = EUnitType::Marine;
  int32_t skinRank = 0;
  float effectValue1 = 0.0f;
  float effectValue2 = 0.0f;
  std::string skillDescription;
  ESkinSkillCategoryType skinSkillCategoryType = ESkinSkillCategoryType::Unknown;
  float skillValue = 0.0f;
  ECurrencyType costType1 = ECurrencyType::None;
  int32_t costAmount1 = 0;
  ECurrencyType costType2 = ECurrencyType::None;
  int32_t costAmount2 = 0;
  std::string skinAnimatorPath;
  VORDAN_JSON_FIELDS(MarineSkinData, id, heroSkinId, skinRarity, targetUnit, skinRank, effectValue1, effectValue2,
                     skillDescription, skinSkillCategoryType, skillValue, costType1, costAmount1, costType2,
                     costAmount2, skinAnimatorPath)
};

struct MarineSkinDataSO final : engine::DataAsset, MarineSkinData {
  static constexpr const char* FOLDER = "ScriptableObjects/MarineSkinData";
  static void RegisterAssetLoader();
};

struct UnitSkinData {
  int32_t id = 0;
  std::string unitSkinId;
  EUnitType targetUnit = EUnitType::Marine;
  ESkinRarity skinRarity = ESkinRarity::Legendary;
  int32_t skinRank = 0;
  float effectValue1 = 0.0f;
  ERaceDamageType effectType2 = ERaceDamageType::HumanDamage;
  float effectValue2 = 0.0f;
  std::string skillDescription;
  EUnitSkinSkillType skinSkillType = EUnitSkinSkillType::None;
  float skillValue = 0.0f;
  int32_t cardID = 0;
  ECurrencyType costType1 = ECurrencyType::None;
  int32_t costAmount1 = 0;
  ECurrencyType costType2 = ECurrencyType::None;
  int32_t costAmount2 = 0;
  std::string animatorPath;
  VORDAN_JSON_FIELDS(UnitSkinData, id, unitSkinId, targetUnit, skinRarity, skinRank, effectValue1, effectType2,
                     effectValue2, skillDescription, skinSkillType, skillValue, cardID, costType1, costAmount1,
                     costType2, costAmount2, animatorPath)
};

struct UnitSkinDataSO final : engine::DataAsset, UnitSkinData {
  static constexpr const char* FOLDER = "ScriptableObjects/UnitSkinData";
  static void RegisterAssetLoader();
};

struct WeaponskinData {
  int32_t id = 0;
  std::string weaponSkinId;
  ESkinRarity skinRarity = ESkinRarity::Legendary;
  int32_t skinRank = 0;
  ESkillEffectType effectType = ESkillEffectType::AttackSpeedIncrease;
  float effectValue = 0.0f;
  ECurrencyType currencyType1 = ECurrencyType::None;
  int32_t costAmount1 = 0;
  ECurrencyType currencyType2 = ECurrencyType::None;
  int32_t costAmount2 = 0;
  std::string normalProjectilePrefabPath;
  std::string stimpackProjectilePrefabPath;
  EEffectType hitEffectType = EEffectType::None;
  EMuzzleEffectType normalMuzzleType = EMuzzleEffectType::None;
  EMuzzleEffectType stimpackMuzzleType = EMuzzleEffectType::None;
  VORDAN_JSON_FIELDS(WeaponskinData, id, weaponSkinId, skinRarity, skinRank, effectType, effectValue, currencyType1,
                     costAmount1, currencyType2, costAmount2, normalProjectilePrefabPath, stimpackProjectilePrefabPath,
                     hitEffectType, normalMuzzleType, stimpackMuzzleType)
};

struct WeaponskinDataSO final : engine::DataAsset, WeaponskinData {
  static constexpr const char* FOLDER = "ScriptableObjects/WeaponskinData";
  static void RegisterAssetLoader();
};

// The visuals of one hero sub-object under a skin: its animator and template paths and up to three
// stage sprites.
class SubObjectSkinResource {
 public:
  ESubObjectType subObjectType() const { return _subObjectType; }
  const std::string& animator() const { return _animator; }
  const std::string& prefab() const { return _prefab; }
  const std::string& stage1Sprite() const { return _stage1Sprite; }
  const std::string& stage2Sprite() const { return _stage2Sprite; }
  const std::string& stage3Sprite() const { return _stage3Sprite; }
  // True when at least one of the three stage sprites is set.
  bool HasSprites() const { return !_stage1Sprite.empty() || !_stage2Sprite.empty() || !_stage3Sprite.empty(); }

  ESubObjectType _subObjectType = ESubObjectType::None;
  std::string _animator;
  std::string _prefab;
  std::string _stage1Sprite;
  std::string _stage2Sprite;
  std::string _stage3Sprite;
  VORDAN_JSON_FIELDS(SubObjectSkinResource, _subObjectType, _animator, _prefab, _stage1Sprite, _stage2Sprite,
                     _stage3Sprite)
};

class UnitSkinResourceEntry {
 public:
  const std::string& UnitSkinId() const { return _unitSkinId; }
  EUnitType TargetUnit() const { return _targetUnit; }
  EEffectType HitEffect() const { return _hitEffect; }
  const std::vector<SubObjectSkinResource>& SubObjectResources() const { return _subObjectResources; }
  // The first resource of that sub-object type, or null.
  const SubObjectSkinResource* GetSubObjectResource(ESubObjectType type) const;

  std::string _unitSkinId;
  EUnitType _targetUnit = EUnitType::Marine;
  EEffectType _hitEffect = EEffectType::None;
  std::vector<SubObjectSkinResource> _subObjectResources;
  VORDAN_JSON_FIELDS(UnitSkinResourceEntry, _unitSkinId, _targetUnit, _hitEffect, _subObjectResources)
};

struct UnitSkinResourceConfigData {
  std::vector<UnitSkinResourceEntry> _entries;
  VORDAN_JSON_FIELDS(UnitSkinResourceConfigData, _entries)
};

class UnitSkinResourceConfigSO final : public engine::DataAsset, public UnitSkinResourceConfigData {
 public:
  static constexpr const char* PATH = "ScriptableObjects/SkinSystem/UnitSkinResourceConfig";
  static void RegisterAssetLoader();

  // The first entry whose skin id equals `unitSkinId` exactly; null for an empty id or no match.
  const UnitSkinResourceEntry* GetEntry(std::string_view unitSkinId) const;
  // Every entry of that hero, in list order (empty when none).
  std::vector<const UnitSkinResourceEntry*> GetEntriesByUnitType(EUnitType unitType) const;
};


}  // namespace game
