/*
 * Redraws the popup for the selected weapon skin: icon, frame, stars, the damage bonus of this
 * rank and the next, then the costs.
 */
#include "game/meta/skins/ui/weapon/WeaponSkinRankUpPopup.h"

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

void WeaponSkinRankUpPopup::UpdateUI() {
  // A current row must be set before this runs, since it is used without a test.
  SkinDataSO& row = *_currentSkinData;
  if (engine::Image* icon = skinIcon.Get())
    if (const auto& sprite = row.SkinIcon()) icon->SetSprite(sprite);
  if (engine::Image* frame = skinBGImage.Get(); frame != nullptr && _currencyManager != nullptr)
    if (const auto data = _currencyManager->GetCurrencyData(row.rankUpCurrencyType))
      frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity)));
  DrawRankStars();
  // There may be no next row; the next damage text then keeps its content, while the current one
  // is still written.
  const SkinRow next = NextSkinData();
  auto damage = [](float bonus) { return LocalizationManager::GetLocalizedTextFormat("hero_final_damage_format", bonus); };
  if (engine::Text* text = currentDamageText.Get()) text->SetText(damage(row.weaponFinalDamageBonus));
  if (engine::Text* text = nextDamageText.Get(); text != nullptr && next) text->SetText(damage(next->weaponFinalDamageBonus));
  UpdateCosts();
}

}  // namespace game
