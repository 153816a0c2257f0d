/*
 * Supplies the parts of the skin tab that differ for Vordan skins: the health bonus line, the
 * skill icon and the screens it opens. The drawing overrides receive a SkinSourceRow, and
 * VordanSkinSource::RowOf turns it back into the Vordan row where a Vordan-only field is needed.
 */
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void VordanSkinDetailPanel::Close() {
  // Closing here only reports to the callback given to Initialize; with none set, nothing happens.
  if (_onCloseCallback) _onCloseCallback();
}

void VordanSkinDetailPanel::DrawBonuses(const SkinSourceRow& row) {
  if (engine::Text* desc = _maxHpBonusDesc.Get()) desc->SetText(LocalizationManager::GetLocalizedText("vordan_maxhp_format2"));
  if (engine::Text* value = _maxHpBonusValue.Get()) value->SetText(engine::Format("+{0:F0}", VordanSkinSource::RowOf(row)->addMaxHp));
}

void VordanSkinDetailPanel::DrawSideImage(const SkinSourceRow& row) {
  if (engine::Image* skill = _skillImage.Get()) {
    skill->gameObject()->SetActive(true);
    skill->SetSprite(source()->SkillIconSprite(row.textId));
  }
}

void VordanSkinDetailPanel::CheckSkillEquipDot(RedDotManager& dots) const { dots.CheckVordanSkinSkillEquipAvailability(); }

void VordanSkinDetailPanel::ShowRankUpScreen(const SkinSourceRow& row) {
  // Passed on as the Vordan row, because the popup's RowFromParam casts to exactly VordanSkinRow
  // and yields an empty row for another type.
  _uiManager->Show<VordanSkinRankUpPopupUI>({VordanSkinSource::RowOf(row)});
}

void VordanSkinDetailPanel::ShowSkillPanelScreen() { _uiManager->Show<VordanSkinSkillEquipPanelUI>(); }

}  // namespace game
