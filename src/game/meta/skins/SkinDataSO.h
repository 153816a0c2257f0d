#pragma once
// The runtime rows of the Marine's skins: one SkinDataSO per rank of a hero skin (built from a
// MarineSkinDataSO row, with the rank's SkinSkillDataSO) or of a weapon skin (from a
// WeaponskinDataSO row). The rows of one skin share `skinRawName` (the group key) and so their
// look; each has its own id, costs and bonuses. Bonuses are percent points.
//
// The templates and the animator are loaded when the row is built; the sprite set is loaded the
// first time a sprite accessor asks (once, even when it finds nothing). Loads go through the
// resource manager (its path guard); without one nothing is loaded. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/EMuzzleEffectType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/ESkillEffectType.h"
#include "game/meta/skins/ESkinRarity.h"
#include "game/meta/skins/ESkinSkillCategoryType.h"
#include "game/meta/skins/ESkinType.h"

namespace game {

using SkinSpritePtr = std::shared_ptr<const engine::Sprite>;
using SkinTemplatePtr = std::shared_ptr<const engine::GameObjectTemplate>;

// The skill of one hero-skin rank: its id is the row's id, its target is the hero that runs it.
class SkinSkillDataSO {
 public:
  void Initialize(const MarineSkinData& heroRow);

  int32_t SkillID() const { return skillID; }
  const std::string& SkillName() const { return skillName; }
  EUnitType TargetUnitType() const { return targetUnitType; }
  ESkillEffectType EffectType() const { return effectType; }
  const std::string& SkillDescription() const { return skillDescription; }
  const SkinSpritePtr& SkillIcon() const { return skillIcon; }
  const std::string& EffectDescriptionTemplate() const { return effectDescriptionTemplate; }
  float GetEffectValue() const { return effectValue; }
  ESkinSkillCategoryType GetSkillCategory() const { return skinSkillCategoryType; }

  // The template with the unit name, the effect type's member name and the value ("F1").
  std::string GetEffectDescription(int32_t level = 1) const;
  static std::string GetUnitName(EUnitType unitType);
  static std::string GetEffectTypeName(ESkillEffectType effectType);

  int32_t skillID = 0;
  std::string skillName;
  EUnitType targetUnitType = EUnitType::Marine;
  ESkillEffectType effectType = ESkillEffectType::AttackSpeedIncrease;
  std::string skillDescription;
  SkinSpritePtr skillIcon;
  float effectValue = 1.0f;
  std::string effectDescriptionTemplate = "{unitName} {effectType} +{value}%";
  ESkinSkillCategoryType skinSkillCategoryType = ESkinSkillCategoryType::Unknown;
};

class SkinDataSO {
 public:
  static constexpr int32_t NORMAL_MAX_RANK = 5;
  static constexpr int32_t LIMIT_BREAK_MAX_RANK = 10;

  void InitializeByHeroSkin(const MarineSkinData& row);
  void InitializeByWeaponSkin(const WeaponskinData& row);

  int32_t SkinID() const { return skinID; }
  int32_t SkinRank() const { return skinRank; }
  ESkinType SkinType() const { return skinType; }
  ESkinRarity SkinRarity() const { return skinRarity; }
  ECurrencyType UnlockCurrencyType() const { return unlockCurrencyType; }
  int32_t UnlockCost() const { return unlockCost; }
  ECurrencyType RankUpCurrencyType() const { return rankUpCurrencyType; }
  ECurrencyType SpecialMaterialCurrencyType() const { return specialMaterialCurrencyType; }
  int32_t CostAmount1() const { return _costAmount1; }
  int32_t CostAmount2() const { return _costAmount2; }
  const SkinTemplatePtr& NormalProjectilePrefab() const { return normalProjectilePrefab; }
  const SkinTemplatePtr& StimpackProjectilePrefab() const { return stimpackProjectilePrefab; }
  const std::shared_ptr<const engine::AnimatorController>& HeroAnimatorController() const { return heroAnimatorController; }
  EUnitType TargetUnitType() const { return targetUnitType; }
  const std::shared_ptr<SkinSkillDataSO>& SkinSkill() const { return skinSkill; }
  EEffectType HitEffectType() const { return hitEffectType; }

  // The live localised name (asked at each access).
  std::string SkinName() const;
  // The group key: the raw name, or the stored name when the raw name is empty.
  const std::string& SkinRawName() const { return skinRawName.empty() ? skinName : skinRawName; }

  const SkinSpritePtr& SkinIcon() { EnsureDeferredSpritesLoaded(); return skinIcon; }
  const SkinSpritePtr& SkinIconIngame() { EnsureDeferredSpritesLoaded(); return skinIconIngame; }
  const SkinSpritePtr& WeaponSprite() { EnsureDeferredSpritesLoaded(); return weaponSprite; }
  const std::array<SkinSpritePtr, 5>& SkinSprites() { EnsureDeferredSpritesLoaded(); return skinSprites; }
  const std::optional<engine::AnimationClip>& SkinAnimationClip() { EnsureDeferredSpritesLoaded(); return skinAnimationClip; }

  static bool IsLimitBreakRank(int32_t rank) { return rank > NORMAL_MAX_RANK; }
  bool CanRankUp(int32_t currentRank) const { return currentRank >= 1 && currentRank < NORMAL_MAX_RANK; }
  bool IsWeaponSkin() const { return skinType == ESkinType::Weapon; }
  bool IsHeroSkin() const { return skinType == ESkinType::Hero; }
  float GetWeaponFinalDamageBonus() const { return weaponFinalDamageBonus; }
  float GetCriticalDamageBonus() const { return criticalDamageBonus; }
  float GetUnitFinalDamageBonus(int32_t /*rank*/ = 0) const { return unitFinalDamageBonus; }

  // Loads the sprite set of `_deferredSpriteLoadPath` once.
  void EnsureDeferredSpritesLoaded();

  int32_t skinID = 0;
  int32_t skinRank = 0;
  std::string skinName;
  std::string skinRawName;
  ESkinType skinType = ESkinType::Weapon;
  ESkinRarity skinRarity = ESkinRarity::Legendary;
  std::string skinAnimatorPath;
  ECurrencyType unlockCurrencyType = ECurrencyType::None;
  int32_t unlockCost = 1;
  ECurrencyType rankUpCurrencyType = ECurrencyType::None;
  ECurrencyType specialMaterialCurrencyType = ECurrencyType::None;
  int32_t _costAmount1 = 0;
  int32_t _costAmount2 = 0;
  SkinSpritePtr skinIcon;
  SkinSpritePtr skinIconIngame;
  std::optional<engine::AnimationClip> skinAnimationClip;
  std::array<SkinSpritePtr, 5> skinSprites{};
  std::string _deferredSpriteLoadPath;
  bool _deferredSpritesLoaded = false;
  SkinSpritePtr weaponSprite;
  SkinTemplatePtr normalProjectilePrefab;
  SkinTemplatePtr stimpackProjectilePrefab;
  EEffectType hitEffectType = EEffectType::None;
  std::shared_ptr<const engine::AnimatorController> heroAnimatorController;
  EUnitType targetUnitType = EUnitType::Marine;
  std::shared_ptr<SkinSkillDataSO> skinSkill;
  float weaponFinalDamageBonus = 0.0f;
  EMuzzleEffectType normalMuzzleType = EMuzzleEffectType::None;
  EMuzzleEffectType stimpackMuzzleType = EMuzzleEffectType::None;
  float criticalDamageBonus = 0.0f;
  float unitFinalDamageBonus = 0.0f;
};

using SkinRow = std::shared_ptr<SkinDataSO>;

}  // namespace game
