/*
 * Puts the unit's portrait on a skill item and tells the panel's filter which unit the item
 * serves, None when it holds no skin row.
 */
#include "game/meta/skins/ui/unit/UnitSkinSkillItemUI.h"

#include "engine/ui/Graphic.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void UnitSkinSkillItemUI::DrawIcon(const SkinSourceRow& row) {
  if (engine::Image* icon = _unitIcon.Get())
    icon->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(UnitSkinSource::RowOf(row)->targetUnit)));
}

EUnitType UnitSkinSkillItemUI::GetTargetUnitType() const {
  const UnitSkinRow row = SkinData();
  return row ? row->targetUnit : EUnitType::None;
}

}  // namespace game
