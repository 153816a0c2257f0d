/*
 * Answers the skin screens' questions by asking the unit skin manager about the stored unit type
 * and wrapping its rows as SkinSourceRow. The manager must have been found before any method that
 * goes through it is called; the screens get the source through IfFound.
 */
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace game {

SkinSourceRow UnitSkinSource::View(const UnitSkinRow& row) {
  if (!row) return {};
  // The unit skin row travels along as the last field, which lets RowOf hand it back later.
  return {row->id, row->unitSkinId, row->skinRank, row};
}

std::vector<SkinSourceRow> UnitSkinSource::PickedRows() const { return Views(_manager->GetPickedSkinsFromGroups(_unitType)); }

bool UnitSkinSource::Serves(const SkinSourceRow& row) const {
  const UnitSkinRow data = RowOf(row);
  return data && data->targetUnit == _unitType;
}

int32_t UnitSkinSource::WornRowId() const { return _manager->GetEquippedSkinNumericId(_unitType); }

std::optional<std::string> UnitSkinSource::WornTextId() const { return _manager->GetEquippedSkinId(_unitType); }

bool UnitSkinSource::HasSkillText(const SkinSourceRow& row) const {
  const UnitSkinRow data = RowOf(row);
  return data && !data->skillDescription.empty();
}

std::string UnitSkinSource::EffectText(const SkinSourceRow& row) const {
  const UnitSkinRow data = RowOf(row);
  return data ? _manager->GetEffectDescription(*data) : std::string();
}

engine::Task<bool> UnitSkinSource::UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) {
  return _manager->UnequipSkillAsync(slotIndex, subIndex);
}

void UnitSkinSource::Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) {
  SubscribeCommon(handlers, into);
  if (handlers.unequipped)
    into.push_back(_manager->OnSkinUnequipped.Subscribe([this, handler = handlers.unequipped](EUnitType unit) {
      if (unit == _unitType) handler();
    }));
}

}  // namespace game
