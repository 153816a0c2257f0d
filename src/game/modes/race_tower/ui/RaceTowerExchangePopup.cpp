/*
 * Lists the tower shop's items as rows and carries out the purchases started from them. Opening
 * checks the shop's resets and then builds the rows, each holding a callback into the popup. A buy
 * tap leads to the quantity popup or straight to HandlePurchaseAsync, and both ways end there. A
 * successful purchase rebuilds the whole list, so counts, sorting and dimming come fresh from the
 * shop service instead of being patched row by row.
 */
#include "game/modes/race_tower/ui/RaceTowerExchangePopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

void RtExchangeShow(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- row

void RaceTowerExchangeItemUI::Awake() {
  if (engine::Button* b = _buyButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnClickBuy(); });
  }
  if (engine::Button* b = _onRewardIconClicked.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { ShowRewardDetailPopup(); });
  }
}

void RaceTowerExchangeItemUI::OnDestroy() {
  if (engine::Button* b = _buyButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _onRewardIconClicked.Get()) b->onClick.RemoveAll(this);
  _data.reset();
  // The callback holds a plain pointer to the popup, so it is released together with the row's
  // data.
  _onBuy = nullptr;
}

void RaceTowerExchangeItemUI::Setup(std::shared_ptr<RaceTowerShopDataSO> row, int32_t remainingCount, int32_t clearedStage,
                                    BuyAction onBuy, bool laterOpen) {
  RtExchangeShow(_laterOpenGO.Get(), laterOpen);
  // This returns before the data and callback are stored, so on a fresh row both stay empty: the
  // reward tap finds no data and stops, and the buy button is hidden with its box. Icons and texts
  // stay as the prefab laid them out.
  if (laterOpen) {
    RtExchangeShow(_dimOverlay.Get(), true);
    RtExchangeShow(_buttonBox.Get(), false);
    return;
  }
  if (!row) return;
  // From here on the row is read through _data, since the parameter is empty after the move.
  _data = std::move(row);
  _onBuy = std::move(onBuy);
  const RaceTowerShopDataSO& data = *_data;
  if (engine::Image* icon = _rewardIcon.Get())
    if (auto sprite = ResourceUtility::GetCurrencyIcon(data.rewardCurrencyType)) icon->SetSprite(sprite);
  if (engine::Text* t = _rewardAmountText.Get()) t->SetText(std::to_string(data.rewardAmount));
  if (engine::Image* icon = _costIcon.Get())
    if (auto sprite = ResourceUtility::GetCurrencyIcon(data.costType)) icon->SetSprite(sprite);
  if (engine::Text* t = _costAmountText.Get()) t->SetText(std::to_string(data.costAmount));
  // The name and the rarity frame come from the wallet's currency record, not the shop row.
  // Without a wallet or a record both keep what the prefab shows.
  if (const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    if (auto currency = wallet->GetCurrencyData(data.rewardCurrencyType)) {
      if (engine::Image* frame = _itemRarityBackground.Get()) {
        if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(currency->rarity))) {
          frame->SetSprite(sprite);
          frame->SetColor(engine::Color::White());
        }
      }
      if (engine::Text* t = _itemNameTxt.Get()) t->SetText(LocalizationManager::GetLocalizedText(currency->currencyName));
    }
  }
  // A limit of 0 or less means unlimited: the count text is emptied and remainingCount no longer
  // affects the dimming.
  const bool limited = data.purchaseLimit > 0;
  if (engine::Text* t = _purchaseCountText.Get()) {
    if (!limited) {
      t->SetText("");
    } else {
      const char* key = data.shopCycleType == EShopCycleType::Daily    ? KEY_DAILY_PURCHASE_LIMIT
                        : data.shopCycleType == EShopCycleType::Weekly ? KEY_WEEKLY_PURCHASE_LIMIT
                                                                       : KEY_PURCHASE_LIMIT;
      t->SetText(LocalizationManager::GetLocalizedTextFormat(key, remainingCount, data.purchaseLimit));
    }
  }
  // Reaching the required floor is enough: with reqStage 10, a clearedStage of 9 is locked and 10
  // is open.
  const bool locked = clearedStage < data.reqStage;
  // Both sold-out and locked rows are dimmed, but only a locked one loses its button box. A
  // limited item with 0 left on a reached floor is therefore dimmed with the box still shown.
  RtExchangeShow(_dimOverlay.Get(), (limited && remainingCount < 1) || locked);
  RtExchangeShow(_buttonBox.Get(), !locked);
  if (engine::Text* t = _reqStageText.Get()) {
    t->gameObject()->SetActive(locked);
    if (locked)
      t->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_PURCHASE_CONDITION, RaceTowerUtility::GetStageNumber(data.reqStage)));
  }
}

void RaceTowerExchangeItemUI::ShowRewardDetailPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (!_data || ui == nullptr) return;
  AudioUtils::PlayButtonClick();
  // Both detail popups get the same parameters in the same order, type first and then amount.
  const UIParams param{_data->rewardCurrencyType, _data->rewardAmount};
  if (CurrencyManager::IsSkinBoxType(_data->rewardCurrencyType))
    ui->Show<SkinBoxDetailPopupUI>(param);
  else
    ui->Show<ItemDetailPopupUI>(param);
}

void RaceTowerExchangeItemUI::OnClickBuy() {
  AudioUtils::PlayButtonClick();
  // The row's record is passed as a shared pointer, so it outlives this row if the purchase
  // rebuilds the list.
  if (_onBuy) _onBuy(_data);
}

// ---------------------------------------------------------------- popup

void RaceTowerExchangePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundClose}) {
    if (engine::Button* b = button->Get()) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, [this] { OnClickClose(); });
    }
  }
}

void RaceTowerExchangePopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_backgroundClose})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAll(this);
  // The rows go with the popup's own tree.
  _itemInstances.clear();
}

void RaceTowerExchangePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Resets are checked before the rows are built, because each row copies its remaining count at
  // build time and would not notice a later change.
  if (RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>(); tower != nullptr && tower->ShopService)
    tower->ShopService->CheckResets();
  BuildItems();
}

void RaceTowerExchangePopup::Closed(const UIParams& param) {
  ClearItems();
  UIBase::Closed(param);
}

// Deactivating a row hides it at once, although its destruction comes later, so old and new rows
// are not visible together after a rebuild. References whose row is already gone are skipped.
void RaceTowerExchangePopup::ClearItems() {
  for (const auto& item : _itemInstances)
    if (RaceTowerExchangeItemUI* row = item.Get()) {
      // Deferred: the list is rebuilt from a tap on one of its own rows.
      row->gameObject()->SetActive(false);
      engine::Object::Destroy(row->gameObject());
    }
  _itemInstances.clear();
}

void RaceTowerExchangePopup::BuildItems() {
  ClearItems();
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (tower == nullptr || !tower->ShopService) return;
  RaceTowerShopService& shop = *tower->ShopService;
  // Read once per build, so all rows are locked or opened against the same floor.
  const int32_t clearedStage = tower->GetMinClearedStageAcrossAllRaces();
  auto items = shop.GetShopItems();
  // Items with purchases left come first, then lower order values; equal ones keep the service's
  // sequence. For A (order 1, none left), B (order 3, 2 left) and C (order 2, 5 left) the result
  // is C, B, A.
  std::stable_sort(items.begin(), items.end(), [&shop](const auto& a, const auto& b) {
    const bool soldA = shop.GetRemainingPurchaseCount(a->itemID) == 0;
    const bool soldB = shop.GetRemainingPurchaseCount(b->itemID) == 0;
    if (soldA != soldB) return !soldA;
    return a->order < b->order;
  });
  engine::Transform* root = _contentRoot.Get();
  if (root == nullptr || !_itemPrefab) return;
  for (const auto& item : items) {
    if (!item) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, root);
    if (go == nullptr) continue;
    auto* row = go->GetComponent<RaceTowerExchangeItemUI>();
    // An instance without the row component would not be tracked in _itemInstances, and ClearItems
    // could not remove it later, so it is destroyed right here.
    if (row == nullptr) {
      engine::Object::DestroyImmediate(go);
      continue;
    }
    // The remaining count and cleared floor are snapshots; a row changes only when the list is
    // built again.
    row->Setup(item, shop.GetRemainingPurchaseCount(item->itemID), clearedStage,
               [this](std::shared_ptr<RaceTowerShopDataSO> bought) { OnBuyClicked(bought); }, item->itemID > 100);
    _itemInstances.emplace_back(row);
  }
  // Set after each complete build, so the list also returns to this scroll position after a
  // purchase.
  if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

std::shared_ptr<MaterialShopPurchasePopupUI::GenericPurchaseData> RaceTowerExchangePopup::MakeQuantityPurchase(
    const std::shared_ptr<RaceTowerShopDataSO>& row) {
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (!row || tower == nullptr || !tower->ShopService) return nullptr;
  RaceTowerShopService& shop = *tower->ShopService;
  auto data = std::make_shared<MaterialShopPurchasePopupUI::GenericPurchaseData>();
  data->RewardType = row->rewardCurrencyType;
  data->RewardAmount = row->rewardAmount;
  data->CostType = row->costType;
  data->CostAmount = row->costAmount;
  data->CurrentPurchaseCount = shop.GetPurchaseCount(row->itemID);
  // The smaller bound wins: if the shop's maximum is 7 but only 4 purchases are left, the result
  // is 4.
  data->MaxPurchaseCount = std::min(shop.GetMaxPurchaseCount(row->itemID), shop.GetRemainingPurchaseCount(row->itemID));
  // Filled from the item's own limit whatever its cycle, so a weekly item's limit travels in this
  // field too.
  data->DailyPurchaseLimit = row->purchaseLimit;
  // The quantity popup can outlive this one, so its callback holds a checked reference rather than
  // this. If the popup is gone, no purchase is started. The row is captured by value and stays
  // valid.
  engine::Ref<RaceTowerExchangePopup> self(this);
  data->OnPurchase = [self, row](int32_t quantity) {
    if (RaceTowerExchangePopup* popup = self.Get()) popup->HandlePurchaseAsync(row, quantity).Forget();
  };
  data->topCurrencyTypes = {ECurrencyType::RaceCurrency};
  return data;
}

void RaceTowerExchangePopup::OnBuyClicked(const std::shared_ptr<RaceTowerShopDataSO>& row) {
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (!row || tower == nullptr || !tower->ShopService) return;
  // A limit of 10 opens the quantity popup and 9 buys a single piece. Unlimited items, with a
  // limit of 0 or less, also buy one piece per tap.
  if (row->purchaseLimit >= POPUP_LIMIT) {
    auto data = MakeQuantityPurchase(row);
    if (!data) return;
    auto icons = std::make_shared<ShopCurrencyIcons>();
    (*icons)[row->rewardCurrencyType] = ResourceUtility::GetCurrencyIcon(row->rewardCurrencyType);
    MaterialShopPurchasePopupUI::Show(std::move(data), std::move(icons));
    return;
  }
  // The task is not awaited, so this returns while the purchase may still be running; the outcome
  // is handled inside the coroutine.
  HandlePurchaseAsync(row, 1).Forget();
}

// The row is taken by value because a coroutine keeps its own copy of such a parameter across the
// await, while a reference could outlive its target.
engine::Task<> RaceTowerExchangePopup::HandlePurchaseAsync(std::shared_ptr<RaceTowerShopDataSO> row, int32_t amount) {
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (!row || tower == nullptr || !tower->ShopService) co_return;
  // Taken before the await, since the popup may be destroyed while the purchase runs. After it,
  // members may be reached only through self.
  engine::Ref<RaceTowerExchangePopup> self(this);
  const int32_t clearedStage = tower->GetMinClearedStageAcrossAllRaces();
  auto [success, rewards] = co_await tower->ShopService->TryPurchaseAsync(row->itemID, clearedStage, amount);
  if (success) {
    // A success without rewards skips the claim popup but still refreshes the list below.
    UIManager* ui = rewards.empty() ? nullptr : FindManagerQuietly<UIManager>();
    if (ui != nullptr) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText(KEY_REWARD_TITLE));
    }
    // The rewards are shown even if this popup has gone in the meantime; only the rebuild needs it
    // alive.
    if (self) self.Get()->BuildItems();
    co_return;
  }
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(KEY_PURCHASE_FAILED), 0.1f, ToastType::Default);
}

void RaceTowerExchangePopup::OnClickClose() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
