/*
 * Fills in what the shared rank-up popup leaves to unit skins: turning the opening parameter into
 * a row, then drawing the frame and the two effect lines for the current and the next rank from
 * such rows.
 */
#include "game/meta/skins/ui/unit/UnitSkinRankUpPopupUI.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

SkinSourceRow UnitSkinRankUpPopupUI::RowFromParam(const std::any& param) const {
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // parameter ends as an empty row. The stored type must be exactly UnitSkinRow.
  const auto* row = std::any_cast<UnitSkinRow>(&param);
  return row != nullptr ? UnitSkinSource::View(*row) : SkinSourceRow{};
}

void UnitSkinRankUpPopupUI::DrawFrame(const SkinSourceRow& row) {
  if (engine::Image* frame = skinBGImage.Get(); frame != nullptr && _currencyManager != nullptr)
    if (auto currency = _currencyManager->GetCurrencyData(UnitSkinSource::RowOf(row)->costType1))
      if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(currency->rarity))) frame->SetSprite(sprite);
}

// Both rows must carry a unit skin, as their values are read without a test.
void UnitSkinRankUpPopupUI::DrawEffects(const SkinSourceRow& current, const SkinSourceRow& next) {
  const UnitSkinRow now = UnitSkinSource::RowOf(current), then = UnitSkinSource::RowOf(next);
  // The race name comes from the current rank and is used on both sides; only the numbers differ
  // between them.
  const std::string race = TextUtility::GetRaceTypeName(now->effectType2);
  auto critical = [](float value) { return LocalizationManager::GetLocalizedTextFormat("critical_damage_format", value); };
  auto raceBonus = [&race](float value) { return LocalizationManager::GetLocalizedTextFormat("unitskin_effect", race, value); };
  if (engine::Text* text = _currentEffectValue1Text.Get()) text->SetText(critical(now->effectValue1));
  if (engine::Text* text = _currentEffectValue2Text.Get()) text->SetText(raceBonus(now->effectValue2));
  if (engine::Text* text = _nextEffectValue1Text.Get()) text->SetText(critical(then->effectValue1));
  if (engine::Text* text = _nextEffectValue2Text.Get()) text->SetText(raceBonus(then->effectValue2));
}

}  // namespace game
