/*
 * Turns hero and weapon table rows into runtime skin rows and loads their art in two stages. The
 * two Initialize methods copy ids, costs and bonuses, load the animator or projectile templates at
 * once, and only note the sprite folder. The first sprite accessor then runs
 * EnsureDeferredSpritesLoaded, which sorts the folder's sprites into fixed slots by parts of their
 * names. A hero row also builds its own skill object, which can write its effect as text.
 */
#include "game/meta/skins/SkinDataSO.h"

#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"

namespace game {

namespace {

// The text key is the raw name plus a suffix: "abc" is looked up as "abc_name".
std::string LocalizedSkinName(const std::string& rawName) {
  return LocalizationManager::GetLocalizedText(rawName + "_name");
}

template <class T>
std::shared_ptr<const T> LoadByPath(const std::string& path) {
  // An empty path or an absent resource manager gives null, so a row can be built without its
  // templates.
  if (path.empty()) return nullptr;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  return resources != nullptr ? resources->LoadResource<T>(path) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- skill

void SkinSkillDataSO::Initialize(const MarineSkinData& heroRow) {
  // effectType and effectDescriptionTemplate are not set from the row and keep their member
  // defaults.
  skillDescription = heroRow.skillDescription;
  skillID = heroRow.id;
  skillIcon = ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(heroRow.targetUnit));
  skillName = heroRow.heroSkinId;
  targetUnitType = heroRow.targetUnit;
  effectValue = heroRow.skillValue;
  skinSkillCategoryType = heroRow.skinSkillCategoryType;
}

std::string SkinSkillDataSO::GetEffectDescription(int32_t /*level*/) const {
  // The placeholders are replaced one after another, so text put in by an earlier step is searched
  // again by the later ones. With an effectValue of 12.5 the default template ends in "+12.5%".
  std::string text = engine::str::ReplaceAll(effectDescriptionTemplate, "{unitName}", GetUnitName(targetUnitType));
  text = engine::str::ReplaceAll(text, "{effectType}", GetEffectTypeName(effectType));
  return engine::str::ReplaceAll(text, "{value}", engine::FormatValue(effectValue, "F1"));
}

std::string SkinSkillDataSO::GetUnitName(EUnitType unitType) { return TextUtility::GetUnitName(unitType); }

std::string SkinSkillDataSO::GetEffectTypeName(ESkillEffectType type) { return engine::EnumToString(type); }

// ---------------------------------------------------------------- rows

void SkinDataSO::InitializeByHeroSkin(const MarineSkinData& row) {
  skinID = row.id;
  skinRank = row.skinRank;
  skinRawName = row.heroSkinId;
  // This stores the text as it is now; SkinName() looks it up anew from skinRawName.
  skinName = LocalizedSkinName(skinRawName);
  skinAnimatorPath = row.skinAnimatorPath;
  skinType = ESkinType::Hero;
  targetUnitType = row.targetUnit;
  skinRarity = row.skinRarity;
  // Unlocking and ranking up draw on the same currency, costType1; costType2 is the alternative
  // material.
  rankUpCurrencyType = row.costType1;
  unlockCurrencyType = row.costType1;
  specialMaterialCurrencyType = row.costType2;
  unlockCost = 1;
  _costAmount1 = row.costAmount1;
  _costAmount2 = row.costAmount2;
  criticalDamageBonus = row.effectValue1;
  unitFinalDamageBonus = row.effectValue2;
  skinSkill = std::make_shared<SkinSkillDataSO>();
  skinSkill->Initialize(row);
  if (!skinAnimatorPath.empty()) heroAnimatorController = LoadByPath<engine::AnimatorController>(skinAnimatorPath);
  _deferredSpriteLoadPath = "Sprites/Skin/Hero/" + row.heroSkinId;
  // Clearing the flag lets the next sprite accessor load from the new folder.
  _deferredSpritesLoaded = false;
}

void SkinDataSO::InitializeByWeaponSkin(const WeaponskinData& row) {
  // A weapon row leaves skinSkill and heroAnimatorController unset, so callers must test the skill
  // for null before using it.
  skinID = row.id;
  skinRank = row.skinRank;
  skinRawName = row.weaponSkinId;
  skinName = LocalizedSkinName(skinRawName);
  skinType = ESkinType::Weapon;
  normalProjectilePrefab = LoadByPath<engine::GameObjectTemplate>(row.normalProjectilePrefabPath);
  stimpackProjectilePrefab = LoadByPath<engine::GameObjectTemplate>(row.stimpackProjectilePrefabPath);
  skinRarity = row.skinRarity;
  unlockCurrencyType = row.currencyType1;
  rankUpCurrencyType = row.currencyType1;
  unlockCost = 1;
  specialMaterialCurrencyType = row.currencyType2;
  _costAmount1 = row.costAmount1;
  _costAmount2 = row.costAmount2;
  weaponFinalDamageBonus = row.effectValue;
  hitEffectType = row.hitEffectType;
  normalMuzzleType = row.normalMuzzleType;
  stimpackMuzzleType = row.stimpackMuzzleType;
  _deferredSpriteLoadPath = "Sprites/Skin/Weapon/" + row.weaponSkinId;
  _deferredSpritesLoaded = false;
}

std::string SkinDataSO::SkinName() const { return LocalizedSkinName(skinRawName); }

void SkinDataSO::EnsureDeferredSpritesLoaded() {
  if (_deferredSpritesLoaded || _deferredSpriteLoadPath.empty()) return;
  _deferredSpritesLoaded = true;  // before loading: a failed load is never tried again
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  const auto sprites = resources->LoadAllResourcesInFolder<engine::Sprite>(_deferredSpriteLoadPath);
  if (IsWeaponSkin()) {
    // A weapon set is taken only when the folder holds exactly three sprites; with two or four,
    // all the weapon's sprite fields stay as they were.
    if (sprites.size() != 3) return;
    for (const auto& sprite : sprites) {
      // Slots 0, 1 and 2 hold the animation, out-of-game and in-game sprites. The folder's order
      // does not matter, because the name picks the slot.
      if (engine::str::Contains(sprite->name(), "anim")) skinSprites[0] = sprite;
      if (engine::str::Contains(sprite->name(), "outGame")) skinSprites[1] = sprite;
      if (engine::str::Contains(sprite->name(), "inGame")) skinSprites[2] = sprite;
    }
    weaponSprite = skinSprites[0];
    skinIcon = skinSprites[1];
    skinIconIngame = skinSprites[2];
    return;
  }
  const auto animators = resources->LoadAllResourcesInFolder<engine::AnimatorController>(_deferredSpriteLoadPath);
  // The clip is taken before the sprite check, so a hero folder with an animator but no sprites
  // still supplies its animation.
  if (!animators.empty() && !animators.front()->clips.empty()) skinAnimationClip = animators.front()->clips.front();
  if (sprites.empty()) return;
  for (const auto& sprite : sprites) {
    if (engine::str::Contains(sprite->name(), "skin_frame")) skinSprites[0] = sprite;
  }
  // Hero skins fill only slot 0 and the icon. The in-game icon and the weapon sprite are not set
  // on this path.
  skinIcon = skinSprites[0];
}

}  // namespace game
