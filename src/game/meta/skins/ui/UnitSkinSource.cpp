/*
 * Adapts the skin manager's unit skin rows, for the one unit type in _unitType, to the generic
 * SkinSourceRow form. View packs a row's ids and rank together with the row itself, and the
 * per-row queries get it back through RowOf, answering false or empty text when there is none.
 * Picked, worn and unequipped lookups are narrowed to _unitType, while EquippedSkills passes on
 * the manager's whole list.
 */
#include "game/meta/skins/ui/UnitSkinSource.h"

#include "game/core/resources/ResourceUtility.h"

namespace game {

SkinSourceRow UnitSkinSource::View(const UnitSkinRow& row) {
  if (!row) return {};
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

std::shared_ptr<const engine::Sprite> UnitSkinSource::IconSprite(const std::string& textId) const {
  return ResourceUtility::GetUnitSkinIcon(textId);
}

std::shared_ptr<const engine::Sprite> UnitSkinSource::IdleSprite(const std::string& textId) const {
  return ResourceUtility::GetUnitSkinIdle(textId);
}

// Looks up the same sprite as IconSprite, so a skin's skill is shown with the skin's own icon.
std::shared_ptr<const engine::Sprite> UnitSkinSource::SkillIconSprite(const std::string& textId) const {
  return ResourceUtility::GetUnitSkinIcon(textId);
}

std::vector<SkinSkillPlacement> UnitSkinSource::EquippedSkills() const {
  std::vector<SkinSkillPlacement> out;
  for (const EquippedUnitSkinSkill& entry : _manager->GetEquippedSkills()) out.push_back({entry.skinId, entry.slotIndex, entry.subIndex});
  return out;
}

engine::Task<bool> UnitSkinSource::UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) {
  return _manager->UnequipSkillAsync(slotIndex, subIndex);
}

void UnitSkinSource::Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) {
  SubscribeCommon(handlers, into);
  // The handler is copied into the lambda, so it outlives the handlers argument. The lambda also
  // holds this, so the subscriptions in into must end before this source does.
  if (handlers.unequipped)
    into.push_back(_manager->OnSkinUnequipped.Subscribe([this, handler = handlers.unequipped](EUnitType unit) {
      if (unit == _unitType) handler();
    }));
}

}  // namespace game
