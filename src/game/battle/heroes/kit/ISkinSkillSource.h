#pragma once
// What the heroes read of the skin feature: the skin skills equipped for a hero per category and
// the looks of its equipped unit skin. A source bound in the installer (a test's double) answers
// first; otherwise the skin managers answer while they exist (the hero skins' placed skills and
// the tuning asset's scissor factor, the worn unit skin's looks). Without either every hero keeps
// its default weapons and no skin skill. In Ark mode no skill reaches a hero and no unit-skin look
// is used (SkinSubObjectTemplate and SkinSubObjectAnimator answer none).
//
// The heroes read a category's value one of three ways (ReadSkinSkillValue): the sum of the
// entries' values (each truncated to an integer), the first entry's value (truncated), or the
// highest level among the entries.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Template.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/kit/ESkinSkillCategoryType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"

namespace engine {
class AnimatorController;
}  // namespace engine

namespace game {

// One equipped skin skill: its value (what the skill counts or scales) and its level.
struct SkinSkillEntry {
  float effectValue = 0.0f;
  int32_t skillLevel = 1;
};

// The equipped skin skills of the heroes.
class ISkinSkillSource {
 public:
  virtual ~ISkinSkillSource() = default;
  // The effect values of the hero's equipped skills of the category, in equip order.
  virtual std::vector<float> GetEquippedSkillValues(EUnitType unitType, ESkinSkillCategoryType category) const = 0;
  // The same skills with their levels; a source that knows no levels reports level 1 for each.
  virtual std::vector<SkinSkillEntry> GetEquippedSkills(EUnitType unitType, ESkinSkillCategoryType category) const {
    std::vector<SkinSkillEntry> entries;
    for (float value : GetEquippedSkillValues(unitType, category)) entries.push_back({value, 1});
    return entries;
  }
  // The scissor laser's damage factor of the shared tuning asset, or none without the asset.
  virtual std::optional<float> ScissorLaserDamageMultiplier() const = 0;
};

// The looks of the hero's equipped unit skin.
class IUnitSkinResourceSource {
 public:
  virtual ~IUnitSkinResourceSource() = default;
  // The skin's template of a named sub-object (a weapon, an effect), or null.
  virtual std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType unitType,
                                                                             const std::string& subObject) const = 0;
  // The skin's animation controller of a named sub-object (a drone), or null.
  virtual std::shared_ptr<const engine::AnimatorController> GetSubObjectAnimator(EUnitType unitType,
                                                                                 const std::string& subObject) const {
    (void)unitType;
    (void)subObject;
    return nullptr;
  }
  // The skin's hit effect, or none (0 in the skin's record).
  virtual std::optional<EEffectType> GetHitEffect(EUnitType unitType) const = 0;
  // The id of the unit skin the hero wears, or none.
  virtual std::optional<std::string> GetEquippedSkinId(EUnitType unitType) const {
    (void)unitType;
    return std::nullopt;
  }
  // The animator controller path of the unit skin the hero wears; none when it wears none or
  // its skin names no controller.
  virtual std::optional<std::string> GetEquippedSkinAnimatorPath(EUnitType unitType) const {
    (void)unitType;
    return std::nullopt;
  }
  // The three stage sprite paths of a named sub-object under the worn skin (empty where unset);
  // none when the skin gives that sub-object no sprite.
  virtual std::optional<std::array<std::string, 3>> GetSubObjectStageSprites(EUnitType unitType, const std::string& subObject) const {
    (void)unitType;
    (void)subObject;
    return std::nullopt;
  }
};

// The bound source, else the hero skin manager's placed skills; nothing without either.
template <>
ISkinSkillSource* HeroNeighbour<ISkinSkillSource>();
// The bound source, else the unit skin manager's worn skins; nothing without either.
template <>
IUnitSkinResourceSource* HeroNeighbour<IUnitSkinResourceSource>();

enum class ESkinSkillValueRead : int32_t { Sum, FirstEntry, HighestLevel };

// The category's value read the hero's way; none when no skill of the category is equipped (or no
// source is bound).
std::optional<int32_t> ReadSkinSkillValue(EUnitType unitType, ESkinSkillCategoryType category, ESkinSkillValueRead read);
// The same over given entries.
std::optional<int32_t> ReadSkinSkillValue(const std::vector<SkinSkillEntry>& entries, ESkinSkillValueRead read);
// The equipped unit skin's template of a sub-object; null without a skin, a source or in Ark mode.
std::shared_ptr<const engine::GameObjectTemplate> SkinSubObjectTemplate(EUnitType unitType, const std::string& subObject);
// The equipped unit skin's animation controller of a sub-object; null without one, a source or in
// Ark mode.
std::shared_ptr<const engine::AnimatorController> SkinSubObjectAnimator(EUnitType unitType, const std::string& subObject);

}  // namespace game
