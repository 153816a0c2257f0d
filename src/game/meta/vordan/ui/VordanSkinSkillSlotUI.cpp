/*
 * Shows the slot's skill icon, or switches the icon object off when the slot's row is empty.
 */
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void VordanSkinSkillSlotUI::DrawSlotIcon(const SkinSourceRow& row) {
  engine::Image* icon = _skinIcon.Get();
  if (icon == nullptr) return;
  icon->gameObject()->SetActive(static_cast<bool>(row));
  if (row) icon->SetSprite(_skins.SkillIconSprite(row.textId));
}

}  // namespace game
