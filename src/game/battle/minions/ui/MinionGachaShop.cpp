/*
 * Lets the player spend tickets on recruits, buy tickets with gems within a daily limit and look
 * up the drop rates. A recruit click goes to RequestRecruit, which either offers tickets for sale
 * or awaits the draw, hands its rewards to the effect panel and then refreshes the costs. The
 * recruit buttons get their handlers from Initialize, while OnEnable wires the other controls. The
 * probability popup rebuilds its rows from cached drop data on every refresh, and the pair of mode
 * buttons reports a change through an event.
 */
#include "game/battle/minions/ui/MinionGachaShop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/minions/MinionGachaService.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/buttons/ShopButtonComponent.h"

namespace game {

namespace minion_gacha_shop_detail {
std::string LShop(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }
}  // namespace minion_gacha_shop_detail

using namespace minion_gacha_shop_detail;  // NOLINT(google-build-using-namespace)

// ---------------------------------------------------------------- shop

void MinionGachaShop::Initialize(MinionManager* minionManager, CurrencyManager* currencyManager, MinionMainUI* minionMainUI) {
  // The two managers are taken only while unset, so a repeated call keeps the first ones; the main
  // UI reference is replaced each time.
  if (manager == nullptr) manager = minionManager;
  if (_currencyManager == nullptr) _currencyManager = currencyManager;
  _minionMainUI = minionMainUI;
  // The buttons receive their currency and cost here, which has to come before Refresh asks them
  // to update the cost display.
  InitButtons();
  Refresh();
}

void MinionGachaShop::InitButtons() {
  // Stays null without a currency manager or without data for the ticket; the buttons are still
  // initialized with it.
  auto ticket = _currencyManager != nullptr ? _currencyManager->GetCurrencyData(ECurrencyType::MinionGachaCurrency) : nullptr;
  if (ShopButtonComponent* b = _recruitButton.Get()) b->Initialize(LShop(oneRecruit), ticket, oneTimeRecruit, [this] { OnClickRecruit(); });
  if (ShopButtonComponent* b = _multiRecruitButton.Get())
    b->Initialize(LShop(multiRecruit), ticket, multiTimeRecruit, [this] { OnClickMultiRecruit(); });
}

void MinionGachaShop::Refresh() {
  if (ShopButtonComponent* b = _recruitButton.Get()) b->UpdateCostDisplay();
  if (ShopButtonComponent* b = _multiRecruitButton.Get()) b->UpdateCostDisplay();
}

void MinionGachaShop::OnEnable() {
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  if (AnimationInvoke* relay = _animationInvoke.Get()) {
    // The old subscription is removed before the new one is added, here and for the controls
    // below, so enabling the shop repeatedly doesn't make a handler run several times per event.
    relay->onAnimationInvoke.RemoveAll(this);
    relay->onAnimationInvoke.Add(this, &MinionGachaShop::OnModeAnimationComplete);
  }
  _isAnimationPlaying = false;
  if (_redDotManager != nullptr) {
    if (RedDotComponent* dot = _oneGachaRedDot.Get()) _redDotManager->RegisterComponent("Lobby.Headquarter.Minion.MinionGacha.oneGacha", dot);
    if (RedDotComponent* dot = _tenGachaRedDot.Get()) _redDotManager->RegisterComponent("Lobby.Headquarter.Minion.MinionGacha.tenGacha", dot);
    if (RedDotComponent* dot = _passRedDot.Get()) _redDotManager->RegisterComponent("Lobby.BattlePass.Minion", dot);
    _redDotManager->CheckMinionBattlePassRewardAvailability();
  }
  if (engine::Toggle* toggle = _skipToggle.Get()) {
    toggle->onValueChanged.RemoveAll(this);
    // Shows the stored choice without raising onValueChanged, so restoring the toggle isn't taken
    // for a change by the player.
    toggle->SetIsOnWithoutNotify(isSkip);
    toggle->onValueChanged.Add(this, &MinionGachaShop::OnSkipToggleChanged);
  }
  // Binds a parameterless handler to an optional button; an unassigned reference is passed over.
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (MinionGachaShop::*handler)()) {
    if (engine::Button* button = ref.Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, handler);
    }
  };
  bind(_probabilityButton, &MinionGachaShop::OnClickProbability);
  const auto* special = FindManagerQuietly<SpecialPriceShopManager>();
  const auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  // Both managers have to exist and both switches have to be on. If one is missing or off, the
  // button is hidden and gets no handler.
  const bool shopOpen = special != nullptr && special->IsShopActive() && remote != nullptr && remote->IsMinionShopEnabled();
  if (engine::Button* button = _shopButton.Get()) {
    button->gameObject()->SetActive(shopOpen);
    button->onClick.RemoveAll(this);
    if (shopOpen) button->onClick.Add(this, &MinionGachaShop::OnClickShopButton);
  }
  bind(_passButton, &MinionGachaShop::OnClickPassButton);
  Refresh();
}

void MinionGachaShop::OnDisable() {
  if (engine::Toggle* toggle = _skipToggle.Get()) toggle->onValueChanged.RemoveAll(this);
  if (engine::Button* button = _probabilityButton.Get()) button->onClick.RemoveAll(this);
  if (AnimationInvoke* relay = _animationInvoke.Get()) relay->onAnimationInvoke.RemoveAll(this);
}

void MinionGachaShop::OnClickRecruit() {
  AudioUtils::PlayButtonClick(1.0f);
  RequestRecruit(oneTimeRecruit).Forget();
}

void MinionGachaShop::OnClickMultiRecruit() {
  AudioUtils::PlayButtonClick(1.0f);
  RequestRecruit(multiTimeRecruit).Forget();
}

// Draws count times and plays the result. Without a service it ends quietly, and with too few
// tickets it opens the purchase popup and doesn't draw, so the player has to click again after
// buying.
engine::Task<> MinionGachaShop::RequestRecruit(int32_t count) {
  MinionGachaService* service = manager != nullptr ? manager->GachaService() : nullptr;
  if (service == nullptr) co_return;
  if (!service->CanPullTicket(count)) {
    ShowTicketPurchasePopup();
    co_return;
  }
  const MinionGachaService::Outcome outcome = co_await service->PullTicketAsync(count);
  // The shop may have been destroyed while the draw was awaited, so members are touched only after
  // this check; the same holds after the effect below.
  if (IsDestroyed()) co_return;
  // An empty first part of the outcome means the draw failed; the second part holds the rewards to
  // present.
  if (outcome.first.empty()) {
    RLog::LogError("[MinionGachaShop] 가챠 실패");
    co_return;
  }
  _lastRewards = outcome.second;
  co_await PlayGachaEffect(outcome.second);
  if (IsDestroyed()) co_return;
  // Comes after the presentation, so the cost display is brought up to date once the effect has
  // ended.
  Refresh();
}

// The map is taken by reference across a suspension. That holds because RequestRecruit keeps the
// outcome in its own frame while it awaits this task; a caller that didn't wait would have to keep
// the map alive itself.
engine::Task<> MinionGachaShop::PlayGachaEffect(const std::map<ECurrencyType, int32_t>& obtainedRewards) {
  MinionGachaEffectPanel* panel = _effectPanel.Get();
  // Without an effect panel the rewards go straight to the popup, and the main UI is never marked
  // as playing.
  if (panel == nullptr) {
    ShowRewards(obtainedRewards);
    co_return;
  }
  // Set before the effect starts and cleared by OnGachaComplete through the callback, which the
  // panel also calls when the presentation is cancelled or skipped.
  if (MinionMainUI* main = _minionMainUI.Get()) main->SetGachaPlaying(true);
  // The callback looks the shop up through this reference instead of using a raw pointer, since it
  // can run after the shop is gone.
  engine::Ref<MinionGachaShop> self(this);
  co_await panel->PlayEffectAsync(obtainedRewards, isSkip, [self] {
    if (MinionGachaShop* shop = self.Get()) shop->OnGachaComplete();
  });
}

void MinionGachaShop::OnGachaComplete() {
  if (MinionMainUI* main = _minionMainUI.Get()) main->SetGachaPlaying(false);
}

void MinionGachaShop::ShowRewards(const std::map<ECurrencyType, int32_t>& rewards) {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LShop("congratulations"));
}

// The default price applies only when there is no balance manager; otherwise the configured value
// is used, saturated to the int32 range. GetDailyPurchaseLimit follows the same pattern.
int32_t MinionGachaShop::GetTicketPrice() const {
  const auto* balance = FindManagerQuietly<BalanceValueManager>();
  return balance != nullptr ? engine::SaturateFloatToInt32(balance->GetValue(BALANCE_TICKET_PRICE_ID)) : DEFAULT_TICKET_PRICE;
}

int32_t MinionGachaShop::GetDailyPurchaseLimit() const {
  const auto* balance = FindManagerQuietly<BalanceValueManager>();
  return balance != nullptr ? engine::SaturateFloatToInt32(balance->GetValue(BALANCE_MAX_PURCHASE_ID)) : DEFAULT_DAILY_LIMIT;
}

int32_t MinionGachaShop::GetRemain() const {
  const int32_t limit = GetDailyPurchaseLimit();
  const int32_t bought = manager != nullptr ? manager->GetSaveData()->dailyPurchasedCount : 0;
  // With a limit of 10, 4 bought leave 6 and 12 bought leave 0, as when the limit is lowered after
  // purchases. The inner max keeps the upper bound from falling below 0 for a negative limit,
  // because std::clamp requires low <= high.
  return std::clamp(limit - bought, 0, std::max(0, limit));
}

void MinionGachaShop::ShowTicketPurchasePopup() {
  auto data = std::make_shared<MaterialShopPurchasePopupUI::GenericPurchaseData>();
  data->RewardType = ECurrencyType::MinionGachaCurrency;
  // One purchase unit is a single ticket, so the cost is the price of one ticket and the quantity
  // passed to OnPurchase counts tickets.
  data->RewardAmount = 1;
  data->CostType = ECurrencyType::Gem;
  data->CostAmount = GetTicketPrice();
  // A snapshot from the moment of opening, which is why OnTicketPurchase checks the remaining
  // count again.
  data->MaxPurchaseCount = GetRemain();
  data->DailyPurchaseLimit = GetDailyPurchaseLimit();
  data->CurrentPurchaseCount = manager != nullptr ? manager->GetSaveData()->dailyPurchasedCount : 0;
  engine::Ref<MinionGachaShop> self(this);
  data->OnPurchase = [self](int32_t quantity) {
    if (MinionGachaShop* shop = self.Get()) shop->OnTicketPurchase(quantity);
  };
  MaterialShopPurchasePopupUI::Show(data);
}

// Trades gems for tickets and counts them against the daily limit. The conditions are all tested
// before the first change, so a refused purchase leaves the gems, the tickets and the count
// untouched.
void MinionGachaShop::OnTicketPurchase(int32_t quantity) {
  if (quantity < 1 || _currencyManager == nullptr || manager == nullptr) return;
  const int32_t price = GetTicketPrice();
  if (GetRemain() < quantity || !_currencyManager->CanAfford(ECurrencyType::Gem, quantity * price, false)) return;
  // At a price of 100, buying 3 takes 300 gems, adds 3 tickets and raises the daily count by 3.
  _currencyManager->ModifyCurrency(ECurrencyType::Gem, -quantity * price, false, true, "OnTicketPurchase");
  _currencyManager->ModifyCurrency(ECurrencyType::MinionGachaCurrency, quantity, false, true, "OnTicketPurchase");
  manager->GetSaveData()->dailyPurchasedCount += quantity;
  // Called after the count is raised, so the save is requested with this purchase already
  // included.
  manager->SaveAsync();
  ShowRewards({{ECurrencyType::MinionGachaCurrency, quantity}});
  Refresh();
}

void MinionGachaShop::OnClickProbability() {
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<MinionGachaProbabilityPopup>();
}

void MinionGachaShop::OnClickShopButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<SpecialPriceShopPopup>();
}

void MinionGachaShop::OnClickPassButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<AllBattlePassUI>({AllBattlePassUI::EBattlePassTab::Minion, false});
}

// ---------------------------------------------------------------- probability rows

std::string MinionGachaProbabilityItem::FormatCurrency(ECurrencyType currency, float amount) {
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  const auto data = _currencyManager != nullptr ? _currencyManager->GetCurrencyData(currency) : nullptr;
  // A currency without data leaves the name empty, and the row then shows at most the amount.
  std::string text = data ? LocalizationManager::GetLocalizedText(data->currencyName) : std::string();
  // An amount of 10 adds " x 10"; below 1 the name stands alone.
  if (amount >= 1.0f) text += engine::Format(" x {0}", engine::SaturateFloatToInt32(amount));
  return text;
}

// Turns a weight into its share of the total. A weight of 5 out of 200 gives "2.50%", while 1 out
// of 20000 is 0.005% and shows as "<0.01%", where two decimals could no longer express it.
std::string MinionGachaProbabilityItem::FormatProbability(float weight, float totalWeight) {
  // Guards the division below, since a table whose weights add up to zero has no meaningful
  // shares.
  if (totalWeight <= 0.0f) return "0%";
  const float p = weight / totalWeight * 100.0f;
  if (p < 0.01f) return "<0.01%";
  return engine::Format("{0:F2}%", p);
}

void MinionGachaProbabilityItem::Initialize(ECurrencyType item, float amount, float weight, float totalWeight) {
  engine::Text* currency = _currencyText.Get();
  engine::Text* rate = _rateText.Get();
  // Needs both texts; with one unassigned, the row stays as the prefab has it.
  if (currency == nullptr || rate == nullptr) return;
  currency->SetText(FormatCurrency(item, amount));
  rate->SetText(FormatProbability(weight, totalWeight));
}

// ---------------------------------------------------------------- probability popup

void MinionGachaProbabilityPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (_closeButton) {
    _closeButton.Get()->onClick.Add(this, &MinionGachaProbabilityPopup::OnClickClose);
    if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, &MinionGachaProbabilityPopup::OnClickClose);
  }
}

void MinionGachaProbabilityPopup::OnDestroy() {
  if (engine::Button* b = _closeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.RemoveAll(this);
}

void MinionGachaProbabilityPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_minionManager == nullptr) _minionManager = FindManagerQuietly<MinionManager>();
  // Fetched once and kept: later openings reuse the list, and an empty result is requested again
  // next time.
  if (dropTables.empty() && _minionManager != nullptr) dropTables = _minionManager->GetDropDataList();
  Refresh();
}

void MinionGachaProbabilityPopup::Refresh() {
  // The old rows have to go first, or every opening would append another full set to the list.
  ClearContents();
  BuildSlots();
}

void MinionGachaProbabilityPopup::ClearContents() {
  for (const auto& ref : slots)
    if (MinionGachaProbabilityItem* item = ref.Get()) engine::Object::Destroy(item->gameObject());
  slots.clear();
}

std::vector<MinionGachaProbabilityItem*> MinionGachaProbabilityPopup::Slots() const {
  std::vector<MinionGachaProbabilityItem*> items;
  for (const auto& ref : slots)
    if (MinionGachaProbabilityItem* item = ref.Get()) items.push_back(item);
  return items;
}

// Creates one row per drop entry, lowest weight first, so the rarest rewards lead the list.
// Without a prefab, scroll view or drop data it logs and leaves the list empty.
void MinionGachaProbabilityPopup::BuildSlots() {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (!_slotPrefab || scroll == nullptr) {
    RLog::LogError("[MinionGachaProbabilityPopup] _slotPrefab 또는 _scrollRect가 할당되지 않았습니다.");
    return;
  }
  if (dropTables.empty()) {
    engine::Log::Warning("[MinionGachaProbabilityPopup] 드롭 테이블이 없습니다.");
    return;
  }
  // Sorting a copy leaves the cached dropTables in the order they were delivered.
  auto rows = dropTables;
  // The stable sort keeps entries of equal weight in their table order, so the list looks the same
  // on each opening.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->weight < b->weight; });
  // The total has to be complete before the first row is made, as each row shows its share of it.
  // Weights 50, 5 and 45 add up to 100 and appear as 5.00%, 45.00% and 50.00%.
  float total = 0.0f;
  for (const auto& row : rows) total += static_cast<float>(row->weight);
  engine::RectTransform* parent = scroll->content();
  for (const auto& row : rows)
    if (auto* item = engine::Object::Instantiate<MinionGachaProbabilityItem>(*_slotPrefab, parent)) {
      item->Initialize(row->currencyType, static_cast<float>(row->amount), static_cast<float>(row->weight), total);
      slots.emplace_back(item);
    }
  scroll->SetVerticalNormalizedPosition(1.0f);
}

void MinionGachaProbabilityPopup::OnClickClose() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<MinionGachaProbabilityPopup>();
}

// ---------------------------------------------------------------- mode switch

void MinionGachaToggleButtons::Awake() {
  if (engine::Button* b = _normalButton.Get()) b->onClick.Add(this, &MinionGachaToggleButtons::OnNormalButtonClicked);
  if (engine::Button* b = _pickupButton.Get()) b->onClick.Add(this, &MinionGachaToggleButtons::OnPickupButtonClicked);
  // Starts in normal mode without raising OnToggleChanged, so subscribers have to assume normal
  // until the first event.
  _isPickupMode = false;
  UpdateButtonVisuals();
}

void MinionGachaToggleButtons::OnDestroy() {
  if (engine::Button* b = _normalButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _pickupButton.Get()) b->onClick.RemoveAll(this);
}

// Changes the mode and the visuals but raises no event; only the click handlers notify
// subscribers. Code can therefore set the mode without triggering a reaction.
void MinionGachaToggleButtons::SetMode(bool isPickup) {
  _isPickupMode = isPickup;
  UpdateButtonVisuals();
}

void MinionGachaToggleButtons::OnNormalButtonClicked() {
  // A click on the mode already active ends here, with no sound and no event, so subscribers hear
  // only of real changes.
  if (!_isPickupMode) return;
  AudioUtils::PlayButtonClick(1.0f);
  SetMode(false);
  OnToggleChanged.Invoke(false);
}

void MinionGachaToggleButtons::OnPickupButtonClicked() {
  if (_isPickupMode) return;
  AudioUtils::PlayButtonClick(1.0f);
  SetMode(true);
  // Raised last, so subscribers find the mode and the visuals already switched.
  OnToggleChanged.Invoke(true);
}

void MinionGachaToggleButtons::UpdateButtonVisuals() {
  // The highlight moves by alpha alone: one image is fully opaque and the other fully transparent,
  // and neither object is deactivated.
  if (engine::Image* image = _normalButtonImage.Get()) image->SetAlpha(_isPickupMode ? 0.0f : 1.0f);
  if (engine::Image* image = _pickupButtonImage.Get()) image->SetAlpha(_isPickupMode ? 1.0f : 0.0f);
}

}  // namespace game
