/*
 * Answers the heroes' questions about skin skills and skin looks from whichever source is found at
 * the moment of the call, keeping no state here. The read by hero and category fetches the entries
 * and passes them to the read over given entries, so both follow one rule for empty lists and
 * truncation. The sub-object look-ups test Ark mode first and then ask the skin source.
 */
#include "game/battle/heroes/kit/ISkinSkillSource.h"

#include <algorithm>
#include "engine/util/Saturate.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/UnitController.h"

namespace game {

std::optional<int32_t> ReadSkinSkillValue(const std::vector<SkinSkillEntry>& entries, ESkinSkillValueRead read) {
  // Tells "nothing equipped" apart from a read that comes to 0.
  if (entries.empty()) return std::nullopt;
  switch (read) {
    case ESkinSkillValueRead::Sum: {
      int32_t sum = 0;
      // Truncation comes before the addition: 1.5 and 1.5 add up to 2, not 3.
      for (const SkinSkillEntry& entry : entries) sum += engine::SaturateFloatToInt32(entry.effectValue);
      return sum;
    }
    case ESkinSkillValueRead::FirstEntry:
      return engine::SaturateFloatToInt32(entries.front().effectValue);
    case ESkinSkillValueRead::HighestLevel: {
      int32_t highest = 0;
      for (const SkinSkillEntry& entry : entries) highest = std::max(highest, entry.skillLevel);
      return highest;
    }
  }
  return std::nullopt;
}

std::optional<int32_t> ReadSkinSkillValue(EUnitType unitType, ESkinSkillCategoryType category, ESkinSkillValueRead read) {
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return std::nullopt;
  return ReadSkinSkillValue(skins->GetEquippedSkills(unitType, category), read);
}

std::shared_ptr<const engine::GameObjectTemplate> SkinSubObjectTemplate(EUnitType unitType, const std::string& subObject) {
  if (UnitController::IsArkMode()) return nullptr;
  auto* resources = HeroNeighbour<IUnitSkinResourceSource>();
  return resources != nullptr ? resources->GetSubObjectTemplate(unitType, subObject) : nullptr;
}

std::shared_ptr<const engine::AnimatorController> SkinSubObjectAnimator(EUnitType unitType, const std::string& subObject) {
  if (UnitController::IsArkMode()) return nullptr;
  auto* resources = HeroNeighbour<IUnitSkinResourceSource>();
  return resources != nullptr ? resources->GetSubObjectAnimator(unitType, subObject) : nullptr;
}

}  // namespace game
