/*
 * Opens, fills and closes the rank-up panel for one skin row. ShowPopup stores the row and its two
 * ranks, and the subclass's UpdateUI then draws from that state, with the star, cost and next-row
 * helpers at hand. A paid rank-up and both close buttons end in HidePopup. Opening and closing
 * share one tween handle, which is killed when the component is destroyed.
 */
#include "game/meta/skins/ui/SkinTabRankUpPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

void SkinTabRankUpPopup::Awake() {
  if (engine::Button* button = closeButton.Get()) button->onClick.Add(this, [this] { HidePopup(); });
  if (engine::Button* button = closeButton2.Get()) button->onClick.Add(this, [this] { HidePopup(); });
  if (engine::Button* button = rankUpButton.Get()) button->onClick.Add(this, [this] { RankUpSkinAsync().Forget(); });
  for (const auto& ref : {_costType1SelectedMark, _costType2SelectedMark})
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
  if (engine::Transform* panel = popupPanel.Get()) panel->gameObject()->SetActive(false);
}

void SkinTabRankUpPopup::OnDestroy() {
  if (_panelTween) _panelTween->Kill();
  _panelTween.reset();
  for (const auto& ref : {closeButton, closeButton2, rankUpButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void SkinTabRankUpPopup::FindManagers() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
}

SkinRow SkinTabRankUpPopup::NextSkinData() const {
  if (!_currentSkinData || _skinManager == nullptr) return nullptr;
  return _skinManager->GetNextSkinData(_currentSkinData->skinID, _family);
}

void SkinTabRankUpPopup::ShowPopup(const SkinRow& skinData) {
  _currentSkinData = skinData;
  FindManagers();
  // Each early return comes before _isOpen is set and the tween starts, so a null, locked or
  // top-rank skin opens nothing, although _currentSkinData already holds the new row.
  if (!_currentSkinData || _skinManager == nullptr || !_skinManager->IsSkinUnlocked(_currentSkinData->skinID)) return;
  _currentRank = _skinManager->GetSkinRank(_currentSkinData->skinID);
  // An owned rank of 2 gives a target of 3; the two star rows draw these numbers.
  _targetRank = _currentRank + 1;
  if (!_currentSkinData->CanRankUp(_currentRank) || !NextSkinData()) return;
  // The content is drawn before PlayOpen, so the panel does not animate in with the previous
  // skin's data.
  UpdateUI();
  if (popupPanel.Get() == nullptr) return;
  _isOpen = true;
  SkinScreenShared::PlayOpen(popupPanel.Get(), this, _panelTween);
}

void SkinTabRankUpPopup::HidePopup() { PlayCloseAnimation(); }

void SkinTabRankUpPopup::PlayCloseAnimation() {
  // The flag drops before the tween starts, so IsOpen is already false while the panel animates
  // out.
  _isOpen = false;
  SkinScreenShared::PlayClose(popupPanel.Get(), this, _panelTween);
}

void SkinTabRankUpPopup::DrawRankStars() {
  SkinScreenShared::DrawStars(currentRankContainer.Get(), _currentRank, starFilledSprite, starEmptySprite);
  SkinScreenShared::DrawStars(nextRankContainer.Get(), _targetRank, starFilledSprite, starEmptySprite);
}

void SkinTabRankUpPopup::UpdateCosts() {
  // Reads _currentSkinData unchecked, so a row must be set first, as ShowPopup does before
  // UpdateUI.
  SkinScreenShared::FillCosts(_skinManager, _currencyManager, _currentSkinData->skinID,
                              {skinCostComponent.Get(), materialCostContainer.Get(), materialCostComponent.Get(),
                               _costType1SelectedMark.Get(), _costType2SelectedMark.Get(), rankUpButton.Get()});
}

engine::Task<> SkinTabRankUpPopup::RankUpSkinAsync() {
  if (!_currentSkinData) co_return;
  const bool ranked = co_await SkinScreenShared::PayRankUpAsync(_skinManager, _currencyManager, _currentSkinData->skinID);
  // A false result leaves the panel open on the same skin.
  if (ranked) HidePopup();
}

}  // namespace game
