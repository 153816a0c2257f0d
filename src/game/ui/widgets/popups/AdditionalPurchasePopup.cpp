/*
 * Runs a purchase popup whose rules come from its caller: price, remaining count, permission and
 * the purchase itself are callbacks handed to Initialize. The popup displays their answers and
 * does not deduct the cost itself. A confirmed purchase leads to the reward popup and closes this
 * one; a refused one goes to HandlePurchaseFailure, which picks the gem shop or a toast. The
 * callbacks are asked again at each update, so the texts follow the state after a purchase.
 */
#include "game/ui/widgets/popups/AdditionalPurchasePopup.h"

#include <exception>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

void AdditionalPurchasePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void AdditionalPurchasePopup::Start() {
  // Binding twice would make one tap on the confirm button run the purchase twice.
  if (_bound) return;
  _bound = true;
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { Close(); });
  if (engine::Button* button = _backgroundCloseButton.Get()) button->onClick.Add(this, [this] { Close(); });
  if (engine::Button* button = _confirmButton.Get()) button->onClick.Add(this, [this] { OnConfirmClicked(); });
}

void AdditionalPurchasePopup::OnDestroy() {
  for (const auto& button : {_closeButton, _backgroundCloseButton, _confirmButton})
    if (engine::Button* b = button.Get()) b->onClick.Clear();
}

void AdditionalPurchasePopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<AdditionalPurchasePopup>();
}

void AdditionalPurchasePopup::Initialize(const std::string& popupTitle, ECurrencyType purchasingCurrency,
                                         ECurrencyType costCurrency, IntFunc getCurrentPriceFunc,
                                         IntFunc getRemainingCountFunc, BoolFunc canPurchaseFunc,
                                         BoolFunc executePurchaseFunc, int32_t rewardAmount,
                                         std::vector<ECurrencyType> topCurrencyTypes) {
  _purchasingCurrency = purchasingCurrency;
  _costCurrency = costCurrency;
  _getCurrentPriceFunc = std::move(getCurrentPriceFunc);
  _getRemainingCountFunc = std::move(getRemainingCountFunc);
  _canPurchaseFunc = std::move(canPurchaseFunc);
  _executePurchaseFunc = std::move(executePurchaseFunc);
  _rewardAmount = rewardAmount;
  // An empty list falls back to showing Gem alone in the top bar.
  _topCurrencyTypes = topCurrencyTypes.empty() ? std::vector<ECurrencyType>{ECurrencyType::Gem} : std::move(topCurrencyTypes);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) bar->Initialize(_topCurrencyTypes, wallet, false);
  std::shared_ptr<const CurrencyDataSO> row = wallet != nullptr ? wallet->GetCurrencyData(_purchasingCurrency) : nullptr;
  // Without a wallet or a data row for the currency, the texts, icon and confirm state stay as
  // they were, though the callbacks above are already replaced.
  if (!row) return;
  if (engine::Text* text = _popupTitleText.Get()) text->SetText(popupTitle);
  // The row's currencyName serves as a localization key here, not as display text.
  if (engine::Text* text = _purchaseTitleText.Get()) text->SetText(LocalizationManager::GetLocalizedTextFormat(row->currencyName));
  if (ItemDisplayComponent* item = _itemDisplay.Get()) item->SetupItem(_purchasingCurrency, _rewardAmount, row);
  if (engine::Image* icon = _costIconImage.Get())
    if (auto sprite = ResourceUtility::GetCurrencyIcon(_costCurrency)) icon->SetSprite(std::move(sprite));
  UpdateUI();
}

void AdditionalPurchasePopup::UpdateUI() {
  if (FindManagerQuietly<CurrencyManager>() == nullptr) return;
  // A missing price callback shows 0, as a missing count callback does below.
  if (engine::Text* text = _costPriceText.Get()) text->SetText(std::to_string(_getCurrentPriceFunc ? _getCurrentPriceFunc() : 0));
  if (engine::Text* text = _remainingPurchasesText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat(remainingPurchaseCountFormatKey,
                                                              _getRemainingCountFunc ? _getRemainingCountFunc() : 0));
  UpdateConfirmButtonState();
}

void AdditionalPurchasePopup::UpdateConfirmButtonState() {
  // Without a permission callback the button stays disabled, so Initialize has to supply one for a
  // purchase to be possible.
  if (engine::Button* button = _confirmButton.Get()) button->SetInteractable(_canPurchaseFunc && _canPurchaseFunc());
}

void AdditionalPurchasePopup::OnConfirmClicked() {
  if (!_executePurchaseFunc) {
    RLog::LogError("[AdditionalPurchasePopup] 구매 실행 함수가 설정되지 않았습니다");
    return;
  }
  // The purchase callback and Close run other code that may destroy this popup. The final step
  // therefore reaches it through this reference, which is null once it is gone.
  engine::Ref<AdditionalPurchasePopup> self(this);
  // Disabled for the length of the call, so a tap arriving meanwhile cannot start a second
  // purchase.
  if (engine::Button* button = _confirmButton.Get()) button->SetInteractable(false);
  std::exception_ptr failure;
  try {
    if (_executePurchaseFunc()) {
      if (UIManager* ui = FindManagerQuietly<UIManager>())
        if (auto* popup = ui->Show<RewardClaimPopupUI>())
          popup->ShowAlreadyClaimedRewards(RewardMap{{_purchasingCurrency, _rewardAmount}},
                                           LocalizationManager::GetLocalizedText(purchaseCompletedKey));
      UpdateUI();
      Close();
    } else {
      HandlePurchaseFailure();
    }
  } catch (...) {
    // Held back instead of passing straight through, so the confirm button is restored first.
    failure = std::current_exception();
  }
  if (AdditionalPurchasePopup* popup = self.Get())
    if (engine::Button* button = popup->_confirmButton.Get()) button->SetInteractable(true);
  // The button is usable again; the failure itself goes on to whoever pressed it.
  if (failure) std::rethrow_exception(failure);
}

// Finds the reason after the fact, checking funds before the limit. With a price of 50 and 30
// held, Gem opens the gem shop and another currency shows the insufficient toast. With 80 held,
// the permission callback decides: false means the daily limit is reached, true means a general
// failure. Without a wallet nothing is shown.
void AdditionalPurchasePopup::HandlePurchaseFailure() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  const int32_t price = _getCurrentPriceFunc ? _getCurrentPriceFunc() : 0;
  if (wallet->GetCurrency(_costCurrency) < price) {
    if (_costCurrency == ECurrencyType::Gem) {
      ShowGemShopPopup();
      return;
    }
    ShowKeyToast(insufficientCurrencyKey);
    return;
  }
  ShowKeyToast(_canPurchaseFunc && _canPurchaseFunc() ? purchaseFailedKey : dailyPurchaseLimitReachedKey);
}

void AdditionalPurchasePopup::ShowGemShopPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("[AdditionalPurchasePopup] UIManager를 찾을 수 없습니다");
    return;
  }
  // Shown only when it is not open yet, so repeated failures do not open the shop again on top of
  // itself.
  if (ui->IsOpened<GemShopPopup>() == nullptr) ui->Show<GemShopPopup>();
}

void AdditionalPurchasePopup::ShowKeyToast(const std::string& key) {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key), 0.1f, ToastType::Default);
}

}  // namespace game
