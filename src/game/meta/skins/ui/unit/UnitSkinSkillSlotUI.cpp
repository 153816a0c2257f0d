/*
 * Draws a slot's unit portrait and shows how many of its two places are taken.
 */
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"

#include "engine/ui/Graphic.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void UnitSkinSkillSlotUI::DrawSlotIcon(const SkinSourceRow& row) {
  engine::Image* icon = _unitIcon.Get();
  if (icon == nullptr) return;
  // An empty slot switches the image off, so the portrait of a removed skill does not stay
  // visible.
  icon->SetEnabled(static_cast<bool>(row));
  if (row) icon->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(UnitSkinSource::RowOf(row)->targetUnit)));
}

void UnitSkinSkillSlotUI::DrawCount(int32_t count) {
  // A count of 1 fills the first indicator only, 2 fills both.
  if (engine::Image* first = _indicator1.Get()) first->SetSprite(count >= 1 ? _filledIndicatorSprite : _emptyIndicatorSprite);
  if (engine::Image* second = _indicator2.Get()) second->SetSprite(count >= 2 ? _filledIndicatorSprite : _emptyIndicatorSprite);
}

}  // namespace game
