/*
 * Sets up the weapon skin tab once and draws the selected skin. The skin list, the selection and
 * the managers come from the shared tab base, whose helpers also draw the stars, buttons and
 * unlock cost.
 */
#include "game/meta/skins/ui/weapon/WeaponSkinUI.h"

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/skins/ui/ESkinEffectSource.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"

namespace game {

void WeaponSkinUI::InitializeUI() {
  // Start calls this and so can the host, as it is public; the flag makes later calls do nothing,
  // so the button is bound once.
  if (_initialized) return;
  _initialized = true;
  StartTab();
  Bind(_weaponStatButton, [this] {
    if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Weapon});
  });
}

void WeaponSkinUI::UpdateSkinUI() {
  // With no selected skin or no manager the tab keeps what it last showed.
  if (!_currentSkinData || _skinManager == nullptr) return;
  SkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(row.SkinName());
  if (engine::Image* icon = _weaponIconImage.Get()) icon->SetSprite(row.SkinIcon());
  if (engine::Image* frame = _weaponRarityImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePath(row.skinRarity)));
  UpdateRankStars();
  // One localized format is split over two texts, the label and the bonus value.
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("hero_final_damage_format"), row.weaponFinalDamageBonus,
                                           _heroDamageBonusText.Get(), _heroDamageBonusValue.Get());
  UpdateButtonStates();
  UpdateUnlockCost(row);
}

}  // namespace game
