/*
 * Drives the panel from the row handed to ShowPopup, which checks it, stores the current and
 * target rank, lets UpdateUI draw from them and then starts the opening tween. Opening and closing
 * share _panelTween. The stored ranks are a snapshot: they change only with another ShowPopup. The
 * rank-up button starts a coroutine that closes the panel once the payment helper reports success.
 */
#include "game/meta/skins/ui/WeaponSkinRankUpPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/widgets/CostUIComponent.h"

namespace game {

void WeaponSkinRankUpPopup::Awake() {
  // Listeners are added under this as their owner, which is what lets OnDestroy take them off with
  // RemoveAll(this).
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(closeButton, [this] { HidePopup(); });
  bind(closeButton2, [this] { HidePopup(); });
  bind(rankUpButton, [this] { RankUpSkinAsync().Forget(); });
  for (const auto& ref : {_costType1SelectedMark, _costType2SelectedMark})
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
  // The panel starts hidden. Awake has to run before ShowPopup, or this line would hide a panel
  // that was just opened.
  if (engine::Transform* panel = popupPanel.Get()) panel->gameObject()->SetActive(false);
}

void WeaponSkinRankUpPopup::Start() { FindManagers(); }

void WeaponSkinRankUpPopup::OnDestroy() {
  if (_panelTween) _panelTween->Kill();
  _panelTween.reset();
  for (const auto& ref : {closeButton, closeButton2, rankUpButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void WeaponSkinRankUpPopup::FindManagers() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
}

void WeaponSkinRankUpPopup::ShowPopup(const SkinRow& skinData) {
  _currentSkinData = skinData;
  FindManagers();
  if (!_currentSkinData || _skinManager == nullptr || !_skinManager->IsSkinUnlocked(_currentSkinData->skinID)) return;
  _currentRank = _skinManager->GetSkinRank(_currentSkinData->skinID);
  _targetRank = _currentRank + 1;
  // Both tests are needed: the row must allow a step up from the current rank, and a next row must
  // exist to compare with. At rank 2 the target is 3, and without a next row nothing is drawn.
  if (!_currentSkinData->CanRankUp(_currentRank) || !_skinManager->GetNextSkinData(_currentSkinData->skinID, ESkinType::Weapon)) return;
  UpdateUI();
  if (popupPanel.Get() == nullptr) return;
  _isOpen = true;
  SkinScreenShared::PlayOpen(popupPanel.Get(), this, _panelTween);
}

void WeaponSkinRankUpPopup::HidePopup() {
  _isOpen = false;
  SkinScreenShared::PlayClose(popupPanel.Get(), this, _panelTween);
}

// Dereferences the row and _skinManager unchecked, so it relies on the checks ShowPopup makes
// before calling it.
void WeaponSkinRankUpPopup::UpdateUI() {
  SkinDataSO& row = *_currentSkinData;
  if (engine::Image* icon = skinIcon.Get())
    if (const auto& sprite = row.SkinIcon()) icon->SetSprite(sprite);
  // The frame follows the rarity of the rank-up currency, not that of the skin.
  if (engine::Image* frame = skinBGImage.Get(); frame != nullptr && _currencyManager != nullptr)
    if (const auto data = _currencyManager->GetCurrencyData(row.rankUpCurrencyType))
      frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity)));
  SkinScreenShared::DrawStars(currentRankContainer.Get(), _currentRank, starFilledSprite, starEmptySprite);
  SkinScreenShared::DrawStars(nextRankContainer.Get(), _targetRank, starFilledSprite, starEmptySprite);
  const SkinRow next = _skinManager->GetNextSkinData(row.skinID, ESkinType::Weapon);
  auto damage = [](float bonus) { return LocalizationManager::GetLocalizedTextFormat("hero_final_damage_format", bonus); };
  if (engine::Text* text = currentDamageText.Get()) text->SetText(damage(row.weaponFinalDamageBonus));
  if (engine::Text* text = nextDamageText.Get(); text != nullptr && next) text->SetText(damage(next->weaponFinalDamageBonus));
  SkinScreenShared::FillCosts(_skinManager, _currencyManager, row.skinID,
                              {skinCostComponent.Get(), materialCostContainer.Get(), materialCostComponent.Get(),
                               _costType1SelectedMark.Get(), _costType2SelectedMark.Get(), rankUpButton.Get()});
}

engine::Task<> WeaponSkinRankUpPopup::RankUpSkinAsync() {
  if (!_currentSkinData) co_return;
  const bool ranked = co_await SkinScreenShared::PayRankUpAsync(_skinManager, _currencyManager, _currentSkinData->skinID);
  // When the payment is refused the panel stays open with its ranks and costs as drawn.
  if (ranked) HidePopup();
}

}  // namespace game
