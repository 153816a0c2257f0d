/*
 * Connects the gacha service to the widgets: the Refresh methods read its current values and write
 * them to texts, icons and the gauge, while clicks start coroutines that ask it for a draw or a
 * pity claim. Opened takes the service pointer and Closed sets it to null, so after an await a
 * null pointer tells a coroutine that the screen was closed. Draws and claims share _busy, so only
 * one request is started at a time. A one-second loop updates the countdown, and currency messages
 * update the prices between full refreshes.
 */
#include "game/meta/relics/ui/RelicGachaMainUI.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/RelicGachaService.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicGachaPopup.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/ui/widgets/popups/DescriptionPopup.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/popups/GachaProbabilityPopups.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void RelicGachaMainUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  RelicManager* relics = FindManagerQuietly<RelicManager>();
  // The service stays null when there is no relic manager; the refresh, draw, claim and
  // probability methods check for that and do nothing.
  _gachaService = relics != nullptr ? relics->GachaService() : nullptr;
  BindButtons();
  if (engine::Text* t = _tenLabelText.Get()) t->SetText(LocalizationManager::GetLocalizedTextFormat(LOC_DRAW_BUTTON_FORMAT, {10}));
  if (engine::Text* t = _singleLabelText.Get()) t->SetText(LocalizationManager::GetLocalizedTextFormat(LOC_DRAW_BUTTON_FORMAT, {1}));
  BuildPickupItems();
  LoadIcons();
  RefreshAll();
  // An earlier loop is cancelled before a new source is made, so two countdown loops do not go on
  // side by side after a repeated opening.
  StopTimer();
  _timerCts.emplace();
  TimerLoopAsync(_timerCts->Token()).Forget();
  RefreshRedDots();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Subscribe<CurrencyChangedEventData>(this, &RelicGachaMainUI::HandleCurrencyChanged);
}

void RelicGachaMainUI::Closed(const UIParams& param) {
  StopTimer();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  DestroyPickupItems();
  UnbindButtons();
  // Cleared for the coroutines too: a draw or claim still waiting for its answer finds null here
  // and ends without opening a popup over a closed screen.
  _gachaService = nullptr;
  UIBase::Closed(param);
}

void RelicGachaMainUI::OnDestroy() {
  // Destroyed without closing (the whole runtime going away): the loop ends by itself at its
  // next wake-up, which finds the screen destroyed.
  _timerCts.reset();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  UnbindButtons();
}

void RelicGachaMainUI::BindButtons() {
  // Old listeners go first, so binding twice cannot make one click start two draws.
  UnbindButtons();
  if (engine::Button* b = _singleDrawButton.Get()) b->onClick.Add(this, [this] { OnDrawClicked(1); });
  if (engine::Button* b = _tenDrawButton.Get()) b->onClick.Add(this, [this] { OnDrawClicked(10); });
  if (engine::Button* b = _probabilityButton.Get()) b->onClick.Add(this, &RelicGachaMainUI::OnProbabilityClicked);
  if (engine::Button* b = _descriptionButton.Get()) b->onClick.Add(this, &RelicGachaMainUI::OnDescriptionClicked);
  if (engine::Button* b = _pityClaimButton.Get()) b->onClick.Add(this, &RelicGachaMainUI::OnPityClaimClicked);
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &RelicGachaMainUI::OnCloseClicked);
}

void RelicGachaMainUI::UnbindButtons() {
  for (engine::Button* b : {_singleDrawButton.Get(), _tenDrawButton.Get(), _probabilityButton.Get(), _descriptionButton.Get(),
                            _pityClaimButton.Get(), _closeButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void RelicGachaMainUI::BuildPickupItems() {
  engine::RectTransform* container = _pickupItemContainer.Get();
  if (!_pickupItemPrefab || container == nullptr || _gachaService == nullptr) return;
  // Items from an earlier build are removed first, so a second build does not show each pickup
  // twice.
  DestroyPickupItems();
  const std::vector<RelicRotateTableData> rows = _gachaService->GetActiveRotateItems();
  if (engine::GameObject* root = _pickupRoot.Get()) root->SetActive(!rows.empty());
  for (const RelicRotateTableData& row : rows) {
    auto* item = engine::Object::Instantiate<ItemDisplayComponent>(*_pickupItemPrefab, container);
    if (item == nullptr) continue;
    // The amount is 0 because the item only shows which reward is featured; its count text is
    // hidden below.
    item->SetupItem(row.ECurrencyType, 0);
    item->SetShowDetailPopup(true);
    item->SetShowCountText(false);
    _pickupItems.emplace_back(item);
  }
}

void RelicGachaMainUI::DestroyPickupItems() {
  for (const auto& ref : _pickupItems)
    if (ItemDisplayComponent* item = ref.Get()) engine::Object::Destroy(item->gameObject());
  _pickupItems.clear();
}

// Caches the icons of the two currencies whose balance changes refresh the prices. A currency
// without a sprite gets no entry, and ShowCost then leaves the icon image as it is.
void RelicGachaMainUI::LoadIcons() {
  for (ECurrencyType type : {ECurrencyType::Gem, ECurrencyType::Relic_Gacha_ticket})
    if (auto sprite = ResourceUtility::GetCurrencyIcon(type)) _iconCache[type] = sprite;
}

void RelicGachaMainUI::RefreshAll() {
  RefreshPity();
  RefreshCosts();
  RefreshGuarantee();
  RefreshRemainingTime();
}

void RelicGachaMainUI::RefreshPity() {
  engine::Slider* slider = _pitySlider.Get();
  if (slider == nullptr || _gachaService == nullptr) return;
  const int32_t max = _gachaService->GetPityMaxCount();
  const int32_t count = _gachaService->GetCurrentPityCount();
  slider->SetMaxValue(static_cast<float>(max));
  // Only the bar is capped; the text shows the real count. With a maximum of 100 and a count of
  // 120 the bar is full and the text reads "120/100". The value is set without notifying, so a
  // refresh does not look like input on the slider.
  slider->SetValueWithoutNotify(static_cast<float>(std::min(count, max)));
  if (engine::Text* text = _pityProgressText.Get()) text->SetText(engine::Format("{0}/{1}", count, max));
  const bool ready = _gachaService->IsPityClaimable();
  if (engine::Animator* animator = _pityRewardAnimator.Get()) animator->SetBool(PITY_READY_PARAM, ready);
  // The claim button is lit only while the pity reward waits; before that its face is the slate of
  // a button that cannot be pressed yet.
  DisabledButtonFace::Show(_pityClaimButton.Get(), ready);
}

void RelicGachaMainUI::ShowCost(engine::Text* text, engine::Image* icon, ECurrencyType currency, int32_t amount) {
  // The amount is written before the icon checks, so a missing image or sprite does not keep the
  // price from updating.
  if (text != nullptr) text->SetText(std::to_string(amount));
  if (icon == nullptr) return;
  const auto found = _iconCache.find(currency);
  if (found == _iconCache.end()) return;
  icon->SetSprite(found->second);
  ResourceUtility::ApplyCurrencyIconScale(icon, currency);
}

void RelicGachaMainUI::RefreshCosts() {
  if (_gachaService == nullptr) return;
  // The same rule as the price of a draw: tickets when there are enough for all draws, else gems.
  const auto single = _gachaService->CalculateGachaCost(1);
  // The two prices are worked out separately and may differ in currency: when the tickets cover
  // one draw but not ten, the single button shows tickets and the other shows gems.
  const auto ten = _gachaService->CalculateGachaCost(10);
  ShowCost(_singleCostText.Get(), _singleCostIcon.Get(), single.first, single.second);
  ShowCost(_tenCostText.Get(), _tenCostIcon.Get(), ten.first, ten.second);
}

void RelicGachaMainUI::RefreshGuarantee() {
  if (_gachaService == nullptr) return;
  if (engine::Text* text = _legendaryGuaranteeText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat(LOC_LEGENDARY_GUARANTEE_FORMAT, {_gachaService->GetLegendaryGuaranteeRemaining()}));
}

void RelicGachaMainUI::RefreshRemainingTime() {
  engine::Text* text = _remainingTimeText.Get();
  if (text == nullptr || _gachaService == nullptr) return;
  const int64_t seconds = _gachaService->GetActiveRotateRemainingSeconds();
  // Zero or less shows the dashes, which covers both a rotation that has run out and none being
  // active.
  text->SetText(seconds > 0 ? TextUtility::FormatCountdown(engine::TimeSpan::FromSeconds(static_cast<double>(seconds))) : "--:--:--");
}

void RelicGachaMainUI::RefreshRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  dots->CheckRelicPityAvailability();
  dots->CheckRelicGachaTicketAvailability();
}

// Either currency can change the price, since the choice between them depends on the tickets held.
// Other currencies are ignored, and pity and guarantee are left to RefreshAll.
void RelicGachaMainUI::HandleCurrencyChanged(const CurrencyChangedEventData& message) {
  if (message.CurrencyType == ECurrencyType::Relic_Gacha_ticket || message.CurrencyType == ECurrencyType::Gem) RefreshCosts();
}

void RelicGachaMainUI::StopTimer() {
  if (_timerCts) {
    _timerCts->Cancel();
    _timerCts->Dispose();
    _timerCts.reset();
  }
}

// The token is taken by value, so the coroutine keeps its own copy after StopTimer has reset
// _timerCts. The text is refreshed before the first delay, so the countdown does not wait a second
// to appear.
engine::Task<> RelicGachaMainUI::TimerLoopAsync(engine::CancellationToken token) {
  // Each second; a cancelled loop ends silently at its next wake-up.
  while (!token.IsCancellationRequested() && !IsDestroyed()) {
    RefreshRemainingTime();
    co_await engine::Delay(1000, engine::DelayType::Scaled);
  }
}

void RelicGachaMainUI::OnDrawClicked(int32_t count) {
  AudioUtils::PlayButtonClick(1.0f);
  DrawAsync(count).Forget();
}

engine::Task<> RelicGachaMainUI::DrawAsync(int32_t count) {
  // _busy also blocks a draw while a pity claim is under way, and the other way round. Such a
  // click is dropped, not queued.
  if (_gachaService == nullptr || _busy) co_return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (!_gachaService->CanRelicGacha(count)) {
    if (ui != nullptr) ui->Show<GemShopPopup>();
    co_return;
  }
  // Set before the await and released straight after it, ahead of the early returns below, so an
  // empty answer or a closed screen does not leave the buttons blocked.
  _busy = true;
  const std::optional<RelicGachaService::Results> results = co_await _gachaService->DrawRelicsAsync(count);
  _busy = false;
  // The screen may have been closed or destroyed during the await, so both are checked again
  // before widgets or the service are used.
  if (IsDestroyed() || _gachaService == nullptr) co_return;
  if (!results || results->empty()) co_return;
  // Pity, prices and guarantee are updated before the popup opens, so the screen behind it already
  // shows the state after the draw.
  RefreshAll();
  // The manager is looked up again instead of reusing the pointer from before the await, which may
  // be out of date by now.
  if (UIManager* now = FindManagerQuietly<UIManager>()) now->Show<RelicGachaPopup>({*results});
}

void RelicGachaMainUI::OnPityClaimClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ClaimAsync().Forget();
}

engine::Task<> RelicGachaMainUI::ClaimAsync() {
  // Claimability is checked here as well as shown on the button, so a click before the gauge is
  // full sends no request.
  if (_gachaService == nullptr || _busy || !_gachaService->IsPityClaimable()) co_return;
  _busy = true;
  const std::optional<RelicGachaService::Results> results = co_await _gachaService->ClaimPityRewardsAsync();
  _busy = false;
  if (IsDestroyed() || _gachaService == nullptr) co_return;
  if (!results || results->empty()) co_return;
  RefreshAll();
  // Results of the same currency are merged into one entry: amounts of 30 and 20 show as 50. The
  // addition saturates, so a huge total stops at the limit instead of wrapping to a negative
  // number.
  std::map<ECurrencyType, int32_t> sums;
  for (const RelicGachaResult& result : *results) engine::AddSaturated(sums[result.currencyType], result.amount);
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap(sums), LocalizationManager::GetLocalizedText("congratulations"));
}

void RelicGachaMainUI::OnProbabilityClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_gachaService == nullptr) return;
  // The list popup receives the shared pointer, so the source can outlive this screen's use of the
  // service.
  std::shared_ptr<IGachaProbabilityDataSource> source = _gachaService->GetProbabilityDataSource();
  if (source == nullptr || !source->ShouldShowDetail()) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GachaProbabilityListPopup>({source});
}

void RelicGachaMainUI::OnDescriptionClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<DescriptionPopup>({LocalizationManager::GetLocalizedText(LOC_RELIC_GACHA_DESC_TITLE),
                                LocalizationManager::GetLocalizedText(LOC_RELIC_GACHA_DESC_CONTENT)});
}

void RelicGachaMainUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
