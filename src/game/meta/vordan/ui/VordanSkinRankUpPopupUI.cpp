/*
 * Adapts the shared rank-up popup to Vordan rows: it unpacks the opening parameter, then draws the
 * rarity frame and the two effect columns from it.
 */
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

SkinSourceRow VordanSkinRankUpPopupUI::RowFromParam(const std::any& param) const {
  // A parameter of another type gives null here rather than an exception, and the caller receives
  // an empty row.
  const auto* row = std::any_cast<VordanSkinRow>(&param);
  return row != nullptr ? VordanSkinSource::View(*row) : SkinSourceRow{};
}

void VordanSkinRankUpPopupUI::DrawFrame(const SkinSourceRow& row) {
  // The row must carry a Vordan row, since its rarity is read unchecked. If the sprite does not
  // load, the frame keeps its current one.
  if (engine::Image* frame = _skinRarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(VordanSkinSource::RowOf(row)->rarity)))
      frame->SetSprite(sprite);
}

void VordanSkinRankUpPopupUI::DrawEffects(const SkinSourceRow& current, const SkinSourceRow& next) {
  // One formatter serves both columns, so the current and next health values always share the same
  // wording.
  auto health = [](const SkinSourceRow& row) {
    return LocalizationManager::GetLocalizedTextFormat("vordan_maxhp_format", VordanSkinSource::RowOf(row)->addMaxHp);
  };
  if (engine::Text* text = _currentEffectValueText.Get()) text->SetText(health(current));
  if (engine::Text* text = _currentSkillValueText.Get()) text->SetText(source()->EffectText(current));
  if (engine::Text* text = _nextEffectValueText.Get()) text->SetText(health(next));
  if (engine::Text* text = _nextSkillValueText.Get()) text->SetText(source()->EffectText(next));
}

}  // namespace game
