/*
 * Puts the selected hero skin's current row next to the row of its next rank and lets the player
 * open one of two skill tooltips at a time. Awake adds the button handlers to those of the base
 * class, and OnDestroy takes them off again. UpdateUI redraws from the inherited _currentSkinData,
 * _currentRank and _targetRank, so these must be set before it runs. The tooltip texts are not
 * part of that redraw: each is written at the moment its tooltip opens.
 */
#include "game/meta/skins/ui/hero/HeroSkinRankUpPopup.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"

namespace game {

void HeroSkinRankUpPopup::Awake() {
  SkinTabRankUpPopup::Awake();
  // Passing this as the owner lets RemoveAll(this) in OnDestroy find the handlers again. A button
  // that is not assigned is skipped, and the rest of the panel works without it.
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(currentLevelTooltipButton, [this] { ToggleCurrentLevelTooltip(); });
  bind(nextLevelTooltipButton, [this] { ToggleNextLevelTooltip(); });
  bind(_curTooltipCloseButton, [this] { CloseAllTooltips(); });
  bind(_nextTooltipCloseButton, [this] { CloseAllTooltips(); });
  // Both tooltips start hidden whatever state the layout left them in, so the first toggle of
  // either one opens it.
  CloseAllTooltips();
}

void HeroSkinRankUpPopup::OnDestroy() {
  SkinTabRankUpPopup::OnDestroy();
  for (const auto& ref : {currentLevelTooltipButton, nextLevelTooltipButton, _curTooltipCloseButton, _nextTooltipCloseButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void HeroSkinRankUpPopup::HidePopup() {
  // The tooltip panels keep their own active flag, so they are switched off here; otherwise one
  // left open would still be open the next time the popup is shown.
  CloseAllTooltips();
  PlayCloseAnimation();
}

void HeroSkinRankUpPopup::CloseAllTooltips() {
  for (const auto& ref : {currentLevelTooltipPanel, nextLevelTooltipPanel})
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

// The arguments go in as unit name, then effect value, and the localized description must use them
// in that order. A row without a skill gives an empty string.
std::string HeroSkinRankUpPopup::SkillDescriptionOf(const SkinDataSO& row) {
  const auto& skill = row.skinSkill;
  if (!skill) return {};
  return LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"), skill->skillDescription,
                                                     TextUtility::GetUnitName(skill->targetUnitType), skill->effectValue);
}

void HeroSkinRankUpPopup::ToggleCurrentLevelTooltip() {
  if (!_currentSkinData || !_currentSkinData->skinSkill) return;
  engine::GameObject* panel = currentLevelTooltipPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(!panel->activeSelf());
  // The flag is read again after the flip. False means this press closed the tooltip, so there is
  // no text to fill and the other panel is left alone; true means it opened, and the other one is
  // closed below.
  if (!panel->activeSelf()) return;
  if (engine::Text* text = currentLevelTooltipText.Get()) text->SetText(SkillDescriptionOf(*_currentSkinData));
  if (engine::GameObject* other = nextLevelTooltipPanel.Get()) other->SetActive(false);
}

void HeroSkinRankUpPopup::ToggleNextLevelTooltip() {
  if (!_currentSkinData || !_currentSkinData->skinSkill) return;
  engine::GameObject* panel = nextLevelTooltipPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(!panel->activeSelf());
  if (!panel->activeSelf()) return;
  if (engine::Text* text = nextLevelTooltipText.Get()) {
    // The next rank's description needs three things: the skin can still rank up from
    // _currentRank, a next row exists, and that row has a skill. If one fails, the max-level text
    // is shown instead. The test of next must stay ahead of next->skinSkill, which it guards.
    const SkinRow next = NextSkinData();
    text->SetText(_currentSkinData->CanRankUp(_currentRank) && next && next->skinSkill ? SkillDescriptionOf(*next)
                                                                                      : LocalizationManager::GetLocalizedText("max_level"));
  }
  if (engine::GameObject* other = currentLevelTooltipPanel.Get()) other->SetActive(false);
}

void HeroSkinRankUpPopup::UpdateUI() {
  // A skin must be selected before this runs: the row is dereferenced here and again in the
  // helpers without a test.
  SkinDataSO& row = *_currentSkinData;
  // The icon keeps its earlier sprite when the row has none, while the frame is set from the
  // rarity each time.
  if (engine::Image* icon = skinIcon.Get())
    if (const auto& sprite = row.SkinIcon()) icon->SetSprite(sprite);
  if (engine::Image* frame = skinBGImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(row.skinRarity)));
  DrawRankStars();
  UpdateSkillInfo();
  UpdateBonuses();
  UpdateCosts();
}

// Both sides get the current row's skill icon and differ only in the level: ranks 2 and 3 give
// "Lv. 2" and "Lv. 3". Without a skill, icons and levels stay as they were.
void HeroSkinRankUpPopup::UpdateSkillInfo() {
  const auto& skill = _currentSkinData->skinSkill;
  if (!skill) return;
  for (const auto& ref : {currentSkillIcon, nextSkillIcon})
    if (engine::Image* icon = ref.Get()) icon->SetSprite(skill->skillIcon);
  if (engine::Text* text = currentSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", _currentRank));
  if (engine::Text* text = nextSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", _targetRank));
}

void HeroSkinRankUpPopup::UpdateBonuses() {
  // With no next row nothing is written, so the current side keeps its old texts too.
  const SkinRow next = NextSkinData();
  if (!next) return;
  const SkinDataSO& row = *_currentSkinData;
  auto critical = [](float bonus) { return LocalizationManager::GetLocalizedTextFormat("critical_damage_format", bonus); };
  // Kept in a local because the lambda below captures it by reference. Both sides use the current
  // row's unit name.
  const std::string unitName = TextUtility::GetUnitName(row.targetUnitType);
  auto unit = [&unitName](float bonus) {
    return LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"), "unit_final_damage_format",
                                                       unitName, bonus);
  };
  if (engine::Text* text = currentCritDamageText.Get()) text->SetText(critical(row.criticalDamageBonus));
  if (engine::Text* text = nextCritDamageText.Get()) text->SetText(critical(next->criticalDamageBonus));
  if (engine::Text* text = currentUnitDamageText.Get()) text->SetText(unit(row.unitFinalDamageBonus));
  if (engine::Text* text = nextUnitDamageText.Get()) text->SetText(unit(next->unitFinalDamageBonus));
}

// The index counts from 1: 1 selects the currency of the first cost, 2 that of the second. Another
// index keeps the earlier choice but still redraws the costs. If the manager has no costs for this
// skin, nothing changes.
void HeroSkinRankUpPopup::OnSelectCostType(int32_t index) {
  if (!_currentSkinData || _skinManager == nullptr) return;
  ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  if (!_skinManager->TryGetRankUpCosts(_currentSkinData->skinID, type1, cost1, type2, cost2)) return;
  if (index == 1) _selectedCostType = static_cast<int32_t>(type1);
  else if (index == 2) _selectedCostType = static_cast<int32_t>(type2);
  UpdateCosts();
}

}  // namespace game
