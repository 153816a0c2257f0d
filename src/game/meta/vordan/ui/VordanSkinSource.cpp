/*
 * Answers the skin screens' questions from the skin manager, turning its rows into the common
 * SkinSourceRow and back through RowOf. The methods use _manager without a null check, so it must
 * be set before they are called.
 */
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace game {

SkinSourceRow VordanSkinSource::View(const VordanSkinRow& row) {
  if (!row) return {};
  // The Vordan row travels along as the last part, which keeps its description and effect data
  // within reach.
  return {row->id, row->skinId, row->rank, row};
}

std::vector<SkinSourceRow> VordanSkinSource::PickedRows() const { return Views(_manager->GetPickedSkinsFromGroups()); }

int32_t VordanSkinSource::WornRowId() const { return _manager->GetEquippedSkinId(); }

std::optional<std::string> VordanSkinSource::WornTextId() const { return _manager->GetEquippedSkinStringId(); }

bool VordanSkinSource::HasSkillText(const SkinSourceRow& row) const {
  const VordanSkinRow data = RowOf(row);
  return data && !data->desc.empty();
}

std::string VordanSkinSource::EffectText(const SkinSourceRow& row) const {
  const VordanSkinRow data = RowOf(row);
  return data ? _manager->GetEffectDescription(data.get()) : std::string();
}

engine::Task<bool> VordanSkinSource::UnequipSkillAsync(int32_t slotIndex, int32_t) { return _manager->UnequipSkillAsync(slotIndex); }

void VordanSkinSource::Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) {
  SubscribeCommon(handlers, into);
  // The unequip handler is optional; an empty one is not subscribed.
  if (handlers.unequipped) into.push_back(_manager->OnSkinUnequipped.Subscribe(handlers.unequipped));
}

}  // namespace game
