/*
 * Shows what one more rank would give a hero skin and lets the player pay for it. ShowPopup stores
 * the row, checks that a further rank exists, works out both ranks, fills the widgets and only
 * then starts the opening tween. UpdateUI and its helpers read the stored row and ranks, so they
 * depend on those checks having passed. Stars, costs, payment and tweens go through
 * SkinScreenShared, while the skill and bonus texts are built here. A successful payment ends in
 * the same two closing steps as HidePopup.
 */
#include "game/meta/skins/ui/HeroSkinRankUpPopup.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/widgets/CostUIComponent.h"

namespace game {

// Each handler is registered with this as its owner, which lets OnDestroy remove them all by that
// key. A button that is not assigned is skipped, so a layout may leave some out.
void HeroSkinRankUpPopup::Awake() {
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(closeButton, [this] { HidePopup(); });
  bind(closeButton2, [this] { HidePopup(); });
  bind(rankUpButton, [this] { RankUpSkinAsync().Forget(); });
  bind(currentLevelTooltipButton, [this] { ToggleCurrentLevelTooltip(); });
  bind(nextLevelTooltipButton, [this] { ToggleNextLevelTooltip(); });
  bind(_curTooltipCloseButton, [this] { CloseAllTooltips(); });
  bind(_nextTooltipCloseButton, [this] { CloseAllTooltips(); });
  // The panel, both tooltips and both cost marks start hidden whatever state the layout gives
  // them, in line with _isOpen starting as false.
  if (engine::Transform* panel = popupPanel.Get()) panel->gameObject()->SetActive(false);
  for (const auto& ref : {currentLevelTooltipPanel, nextLevelTooltipPanel, _costType1SelectedMark, _costType2SelectedMark})
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void HeroSkinRankUpPopup::Start() { FindManagers(); }

void HeroSkinRankUpPopup::OnDestroy() {
  // The tween is stopped before the popup goes away, so it does not go on driving a panel that is
  // being destroyed.
  if (_panelTween) _panelTween->Kill();
  _panelTween.reset();
  for (const auto& ref : {closeButton, closeButton2, rankUpButton, currentLevelTooltipButton, nextLevelTooltipButton,
                          _curTooltipCloseButton, _nextTooltipCloseButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

// Looks up only the managers still missing. ShowPopup calls it again, so opening does not depend
// on Start having run or on the managers having existed by then.
void HeroSkinRankUpPopup::FindManagers() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
}

// Opens the panel only for an unlocked skin that has a further rank; otherwise it returns without
// drawing or animating. The row is stored before the checks, so CurrentSkinData changes even when
// the call is refused.
void HeroSkinRankUpPopup::ShowPopup(const SkinRow& skinData) {
  _currentSkinData = skinData;
  FindManagers();
  if (!_currentSkinData || _skinManager == nullptr || !_skinManager->IsSkinUnlocked(_currentSkinData->skinID)) return;
  _currentRank = _skinManager->GetSkinRank(_currentSkinData->skinID);
  // At rank 2 the target is 3, so the two star rows show 2 and 3 and the skill labels read "Lv. 2"
  // and "Lv. 3".
  _targetRank = _currentRank + 1;
  // Both conditions are needed: the row must allow a rank-up from this rank, and there must be a
  // next row to take the compared bonuses from.
  if (!_currentSkinData->CanRankUp(_currentRank) || !_skinManager->GetNextSkinData(_currentSkinData->skinID, ESkinType::Hero)) return;
  UpdateUI();
  PlayOpenAnimation();
}

void HeroSkinRankUpPopup::HidePopup() {
  CloseAllTooltips();
  PlayCloseAnimation();
}

void HeroSkinRankUpPopup::CloseAllTooltips() {
  for (const auto& ref : {currentLevelTooltipPanel, nextLevelTooltipPanel})
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

// Fills the localized skill text with the target unit's name first and the effect value second;
// translations rely on that argument order. A row without a skill gives an empty string.
std::string HeroSkinRankUpPopup::SkillDescriptionOf(const SkinDataSO& row) {
  const auto& skill = row.skinSkill;
  if (!skill) return {};
  return LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"), skill->skillDescription,
                                                     TextUtility::GetUnitName(skill->targetUnitType), skill->effectValue);
}

// Flips the panel, then reads its state again: if it has just closed, nothing more is done. If it
// has just opened, the text is filled in and the other tooltip is closed, so the two are not open
// together.
void HeroSkinRankUpPopup::ToggleCurrentLevelTooltip() {
  if (!_currentSkinData || !_currentSkinData->skinSkill) return;
  engine::GameObject* panel = currentLevelTooltipPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(!panel->activeSelf());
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
    const SkinRow next = _skinManager != nullptr ? _skinManager->GetNextSkinData(_currentSkinData->skinID, ESkinType::Hero) : nullptr;
    // The next rank's description needs three things: a rank-up allowed from the current rank, a
    // next row, and a skill on that row. If one is missing, the "max_level" text is shown instead.
    text->SetText(_currentSkinData->CanRankUp(_currentRank) && next && next->skinSkill ? SkillDescriptionOf(*next)
                                                                                      : LocalizationManager::GetLocalizedText("max_level"));
  }
  if (engine::GameObject* other = currentLevelTooltipPanel.Get()) other->SetActive(false);
}

void HeroSkinRankUpPopup::UpdateUI() {
  SkinDataSO& row = *_currentSkinData;
  // A row without an icon leaves the previous sprite in place rather than blanking the image.
  if (engine::Image* icon = skinIcon.Get())
    if (const auto& sprite = row.SkinIcon()) icon->SetSprite(sprite);
  if (engine::Image* frame = skinBGImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(row.skinRarity)));
  UpdateStars(currentRankContainer.Get(), _currentRank);
  UpdateStars(nextRankContainer.Get(), _targetRank);
  UpdateSkillInfo();
  UpdateBonuses();
  UpdateCosts();
}

void HeroSkinRankUpPopup::UpdateStars(engine::Transform* container, int32_t rank) {
  SkinScreenShared::DrawStars(container, rank, starFilledSprite, starEmptySprite);
}

// Both icons come from the current row's skill, and only the level labels differ. A row without a
// skill leaves these widgets as they were.
void HeroSkinRankUpPopup::UpdateSkillInfo() {
  const auto& skill = _currentSkinData->skinSkill;
  if (!skill) return;
  for (const auto& ref : {currentSkillIcon, nextSkillIcon})
    if (engine::Image* icon = ref.Get()) icon->SetSprite(skill->skillIcon);
  if (engine::Text* text = currentSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", _currentRank));
  if (engine::Text* text = nextSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", _targetRank));
}

void HeroSkinRankUpPopup::UpdateBonuses() {
  if (_skinManager == nullptr) return;
  const SkinRow next = _skinManager->GetNextSkinData(_currentSkinData->skinID, ESkinType::Hero);
  if (!next) return;
  const SkinDataSO& row = *_currentSkinData;
  auto critical = [](float bonus) { return LocalizationManager::GetLocalizedTextFormat("critical_damage_format", bonus); };
  // The unit name is taken from the current row and used in both unit damage lines; only the bonus
  // value comes from the next row.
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

void HeroSkinRankUpPopup::UpdateCosts() {
  // The widgets are passed by position, so their order has to follow what FillCosts expects: skin
  // cost, material container, material cost, the two marks, then the rank-up button.
  SkinScreenShared::FillCosts(_skinManager, _currencyManager, _currentSkinData->skinID,
                              {skinCostComponent.Get(), materialCostContainer.Get(), materialCostComponent.Get(),
                               _costType1SelectedMark.Get(), _costType2SelectedMark.Get(), rankUpButton.Get()});
}

// Index 1 or 2 stores the matching currency type, not the index itself. Another index keeps the
// earlier choice but still redraws the costs.
void HeroSkinRankUpPopup::OnSelectCostType(int32_t index) {
  if (!_currentSkinData || _skinManager == nullptr) return;
  ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  if (!_skinManager->TryGetRankUpCosts(_currentSkinData->skinID, type1, cost1, type2, cost2)) return;
  if (index == 1) _selectedCostType = static_cast<int32_t>(type1);
  else if (index == 2) _selectedCostType = static_cast<int32_t>(type2);
  UpdateCosts();
}

engine::Task<> HeroSkinRankUpPopup::RankUpSkinAsync() {
  if (!_currentSkinData) co_return;
  // The coroutine resumes here once the payment attempt has finished. If it returns false, the
  // popup stays open with its contents unchanged.
  const bool ranked = co_await SkinScreenShared::PayRankUpAsync(_skinManager, _currencyManager, _currentSkinData->skinID);
  if (!ranked) co_return;
  CloseAllTooltips();
  PlayCloseAnimation();
}

void HeroSkinRankUpPopup::PlayOpenAnimation() {
  if (popupPanel.Get() == nullptr) return;
  // Set only once a panel is known to exist, so IsOpen stays false when there is nothing to
  // animate.
  _isOpen = true;
  SkinScreenShared::PlayOpen(popupPanel.Get(), this, _panelTween);
}

void HeroSkinRankUpPopup::PlayCloseAnimation() {
  // Cleared before the tween starts, so IsOpen is already false while the panel is still closing.
  // Opening and closing share _panelTween, which is also the handle OnDestroy stops.
  _isOpen = false;
  SkinScreenShared::PlayClose(popupPanel.Get(), this, _panelTween);
}

}  // namespace game
