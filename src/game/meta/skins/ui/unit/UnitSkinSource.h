#pragma once
// The unit skins as the skin screens see them: the skins of one unit type for the skin tab (its
// icons, worn skin and the taking-off of that unit's skin), and the skin skills of every unit type
// for the skill equip panel, whose slots hold two skills of one unit each.

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/ManagedSkinSource.h"

namespace game {

class UnitSkinSource final : public ManagedSkinSource<UnitSkinSource, UnitSkinManager, UnitSkinDataSO> {
 public:
  static SkinSourceRow View(const UnitSkinRow& row);
  static constexpr auto ICON = &ResourceUtility::GetUnitSkinIcon;
  static constexpr auto IDLE = &ResourceUtility::GetUnitSkinIdle;
  // The rank-up popup's skill icons show the skin's icon.
  static constexpr auto SKILL_ICON = &ResourceUtility::GetUnitSkinIcon;

  EUnitType UnitType() const { return _unitType; }
  void SetUnitType(EUnitType unitType) { _unitType = unitType; }

  std::vector<SkinSourceRow> PickedRows() const override;
  bool Serves(const SkinSourceRow& row) const override;
  int32_t WornRowId() const override;
  std::optional<std::string> WornTextId() const override;
  bool HasSkillText(const SkinSourceRow& row) const override;
  std::string EffectText(const SkinSourceRow& row) const override;
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) override;
  void Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) override;

 private:
  EUnitType _unitType = EUnitType::Marine;
};

}  // namespace game
