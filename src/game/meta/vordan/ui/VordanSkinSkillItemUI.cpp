/*
 * Draws the icon found by the row's text id, if the item has an image.
 */
#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"

#include "engine/ui/Graphic.h"

namespace game {

void VordanSkinSkillItemUI::DrawIcon(const SkinSourceRow& row) {
  if (engine::Image* icon = _skinIcon.Get()) icon->SetSprite(_skins.SkillIconSprite(row.textId));
}

}  // namespace game
