/*
 * Offers a redraw of the dealt cards and carries it out, after a rewarded ad where one is needed.
 * A press passes the checks in OnPress, then goes either straight to Refresh or through the ad's
 * callbacks, and ends in the handler that shows the new choices. The normal and the lucky button
 * share this path and differ only in the draw they ask of the card manager. Managers are fetched
 * through getters on each use, because an ad can outlast the moment of the press.
 */
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/services/ads/IRewardedAdManager.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

CardSelectionRefreshService::CardSelectionRefreshService(engine::Ref<engine::Button> refreshButton,
                                                         engine::Ref<engine::GameObject> refreshButtonPanel,
                                                         CardManagerGetter getCardManager,
                                                         StageManagerGetter getStageManager,
                                                         RewardedAdShower showRewardedAd, ChoicesGetter getCurrentChoices,
                                                         ChoicesHandler onRefreshedChoices, bool isReuse,
                                                         std::function<void()> onRefreshStarted)
    : _refreshButton(refreshButton),
      _refreshButtonPanel(refreshButtonPanel),
      _getCardManager(std::move(getCardManager)),
      _getStageManager(std::move(getStageManager)),
      _showRewardedAd(std::move(showRewardedAd)),
      _getCurrentChoices(std::move(getCurrentChoices)),
      _onRefreshedChoices(std::move(onRefreshedChoices)),
      _onRefreshStarted(std::move(onRefreshStarted)),
      _isReuse(isReuse) {
  if (engine::Button* button = _refreshButton.Get()) {
    // The handler is fixed here for the service's lifetime: a service built with isReuse makes
    // lucky draws, any other makes normal ones.
    if (_isReuse) button->onClick.Add(this, &CardSelectionRefreshService::OnRefreshButtonClickedForReUse);
    else button->onClick.Add(this, &CardSelectionRefreshService::OnRefreshButtonClicked);
  }
}

CardSelectionRefreshService::~CardSelectionRefreshService() {
  // The button can outlive the service, and a handler left on it would call into a destroyed
  // object.
  if (engine::Button* button = _refreshButton.Get()) button->onClick.RemoveAll(this);
}

bool CardSelectionRefreshService::CanRefresh(CardManager*& cards) const {
  // The out parameter is written even when the answer is false, so it may be null or a manager
  // with no refresh left; use it only after true.
  cards = _getCardManager ? _getCardManager() : nullptr;
  return cards != nullptr && cards->CanUseRefreshThisGame();
}

void CardSelectionRefreshService::ShowRefreshButton(bool isEliteSelection) {
  CardManager* cards = nullptr;
  // Only ever turns the panel on; a refused call leaves it as it was, unlike the lucky variant,
  // which sets the state both ways.
  if (!CanRefresh(cards) || isEliteSelection) return;
  if (engine::GameObject* panel = _refreshButtonPanel.Get()) panel->SetActive(true);
}

void CardSelectionRefreshService::ShowRefreshButtonForLucky() {
  engine::GameObject* panel = _refreshButtonPanel.Get();
  if (panel == nullptr) return;
  CardManager* cards = nullptr;
  const bool allowed = CanRefresh(cards);
  panel->SetActive(allowed);
  if (engine::Button* button = _refreshButton.Get()) button->gameObject()->SetActive(allowed);
}

void CardSelectionRefreshService::HideRefreshButton() {
  if (engine::GameObject* panel = _refreshButtonPanel.Get()) panel->SetActive(false);
}

void CardSelectionRefreshService::OnRefreshButtonClicked() { OnPress(false); }
void CardSelectionRefreshService::OnRefreshButtonClickedForReUse() { OnPress(true); }

bool CardSelectionRefreshService::AreAdsRemoved(CardManager& cards) const {
  MembershipManager* membership = nullptr;
  ServiceAccessor::TryGet<MembershipManager>(membership);
  if (membership == nullptr) return false;
  // The ark removal counts only in ark mode: a player who holds just that one still gets the ad in
  // other modes.
  return membership->HasAdRemoval() || (cards.IsArkMode() && membership->IsArkAdRemovalActive());
}

void CardSelectionRefreshService::OnPress(bool lucky) {
  CardManager* cards = nullptr;
  // While an ad is pending, further presses are dropped, so one ad cannot lead to two refreshes.
  if (!CanRefresh(cards) || _isProcessingRefreshAd) return;
  if (!_getStageManager || _getStageManager() == nullptr) return;
  // Called before the ad starts, so it also runs for a press whose ad then fails and brings no new
  // cards.
  if (_onRefreshStarted) _onRefreshStarted();
  if (_showRewardedAd && !AreAdsRemoved(*cards)) {
    _isProcessingRefreshAd = true;
    // The callbacks hold the service weakly: an ad that ends after the screen has dropped the
    // service does nothing, and a pending ad does not keep it alive.
    std::weak_ptr<CardSelectionRefreshService> weak = weak_from_this();
    _showRewardedAd(
        AD_PLACEMENT,
        [weak, lucky] {
          auto self = weak.lock();
          if (self == nullptr) return;
          // Cleared before the refresh, so the handler already finds the service ready for another
          // press.
          self->_isProcessingRefreshAd = false;
          self->Refresh(lucky);
        },
        [weak] {
          if (auto self = weak.lock()) self->_isProcessingRefreshAd = false;
        });
    return;
  }
  Refresh(lucky);
}

void CardSelectionRefreshService::Refresh(bool lucky) {
  if (lucky) StartRefreshCardChoicesForLucky();
  else StartRefreshCardChoices();
}

void CardSelectionRefreshService::StartRefreshCardChoices() {
  // Looked up afresh, since the manager seen at the press may be gone by the time the ad ends.
  CardManager* cards = _getCardManager ? _getCardManager() : nullptr;
  if (cards == nullptr) return;
  // A draw that found no card keeps the old offer; the press is spent all the same.
  cards->ForceGenerateCardChoices();
  // Marked before the handler runs, so whatever the handler reads about refreshes already includes
  // this one.
  cards->MarkRefreshUsed();
  // Without a choices getter, the handler receives the card manager's own current list.
  if (_onRefreshedChoices) _onRefreshedChoices(_getCurrentChoices ? _getCurrentChoices() : cards->CurrentChoices);
  if (!cards->CanUseRefreshThisGame()) HideRefreshButton();
}

void CardSelectionRefreshService::StartRefreshCardChoicesForLucky() {
  CardManager* cards = _getCardManager ? _getCardManager() : nullptr;
  if (cards == nullptr) return;
  // Same order as the normal refresh: draw, mark, hand over, then hide the button once no refresh
  // is left.
  cards->ForceGenerateCardChoicesForLucky();
  cards->MarkRefreshUsed();
  if (_onRefreshedChoices) _onRefreshedChoices(_getCurrentChoices ? _getCurrentChoices() : cards->CurrentChoices);
  if (!cards->CanUseRefreshThisGame()) HideRefreshButton();
}

engine::Task<> CardSelectionRefreshService::PlayRefreshButtonEntranceAnimation() {
  auto self = shared_from_this();
  CardManager* cards = nullptr;
  engine::GameObject* panel = _refreshButtonPanel.Get();
  if (panel == nullptr || !CanRefresh(cards)) co_return;
  panel->SetActive(true);
  engine::Transform* t = panel->transform();
  // Starts from nothing, grows to 1.3 in 0.4 s, then settles to 1.0 in another 0.2 s.
  t->SetLocalScale({0.0f, 0.0f});
  auto grow = engine::Tweens::Sequence();
  grow->Append(engine::Tweens::Scale(t, 1.3f, 0.4f)->SetEase(engine::Ease::OutBack));
  // Unscaled time keeps the animation moving while the battle's time scale is 0.
  grow->SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(grow);
  // The panel may have been destroyed during the wait. The settling tween below is not awaited, so
  // the task ends while it still plays.
  if (!_refreshButtonPanel) co_return;
  engine::Tweens::Scale(_refreshButtonPanel->transform(), 1.0f, 0.2f)
      ->SetEase(engine::Ease::InOutQuad)
      .SetUpdate(engine::TweenTime::Unscaled);
}

CardSelectionRefreshService::RewardedAdShower CardSelectionRefreshService::RegisteredAdShower() {
  IRewardedAdManager* ads = nullptr;
  ServiceAccessor::TryGet<IRewardedAdManager>(ads);
  // An empty function tells OnPress that there is no ad to show, and the press then refreshes
  // directly.
  if (ads == nullptr) return {};
  return [](const std::string& placement, std::function<void()> ok, std::function<void()> failed) {
    IRewardedAdManager* live = nullptr;
    ServiceAccessor::TryGet<IRewardedAdManager>(live);
    if (live == nullptr) {
      // If the service has gone since this function was made, the press counts as a success and
      // the refresh goes ahead without an ad.
      ok();
      return;
    }
    live->ShowRewardedAd(placement, std::move(ok), std::move(failed));
  };
}

void CardSelectionRefreshService::UpdateRefreshCountText(engine::Text* text, CardManager* cards) {
  if (text == nullptr) return;
  if (cards == nullptr) {
    text->gameObject()->SetActive(false);
    return;
  }
  // Remaining comes first, then the maximum: with 2 of 3 left, the format receives 2 and 3. The
  // text is switched on again below, because an earlier call without a manager may have hidden it.
  text->SetText(LocalizationManager::GetLocalizedTextFormat("refresh_count_format", cards->GetRemainingRefreshCount(),
                                                            cards->GetMaxRefreshCount()));
  text->gameObject()->SetActive(true);
}

}  // namespace game
