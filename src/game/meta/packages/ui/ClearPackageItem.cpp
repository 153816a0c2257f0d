/*
 * Fills one clear-package card and keeps it current. Initialize binds the card to a product,
 * subscribes to the package manager and to locale changes, and builds the reward icons; later
 * events lead back to UpdateUI. UpdateUI stores the purchased and stage flags, and the click
 * handler decides by those stored flags. The subscriptions capture the card itself, so Unsubscribe
 * has to run before the card goes away or is bound again.
 */
#include "game/meta/packages/ui/ClearPackageItem.h"

#include <exception>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
constexpr int32_t kClearPackageStageBase = 2000;
}  // namespace

std::string ClearPackageItem::GetPackageTitle(const std::string& productId) {
  // Walks back over the trailing digits to find the package number: for "pack_12" digits goes from
  // 7 to 5 and the title ends in "12". An id without trailing digits adds no number.
  size_t digits = productId.size();
  while (digits > 0 && productId[digits - 1] >= '0' && productId[digits - 1] <= '9') --digits;
  return LocalizationManager::GetLocalizedText("clear_package_name") + " " + productId.substr(digits);
}

std::string ClearPackageItem::StageRequiredText(int32_t requiredStageId) {
  const std::string pattern = LocalizationManager::GetLocalizedText("stage_clear_required");
  try {
    // A requiredStageId of 2015 is shown as stage 15.
    return engine::Format(pattern, requiredStageId - kClearPackageStageBase);
  } catch (const engine::FormatException&) {
    return pattern + " " + std::to_string(requiredStageId);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GetPackageTitle] 알 수 없는 예외 발생: ") + e.what());
    return "Unknown format error";
  }
}

void ClearPackageItem::Initialize(const std::string& productId, const ClearPackageProductData& productData) {
  // Must run before _packageManager is replaced below, since the old handles are removed from the
  // manager held there.
  Unsubscribe();
  _productId = productId;
  _productData = productData;
  ClearPackageManager* manager = FindManagerQuietly<ClearPackageManager>();
  _packageManager = engine::Ref<ClearPackageManager>(manager);
  if (engine::Button* button = _purchaseButton.Get()) {
    // Cleared first, so binding the card again does not leave two listeners that each request a
    // purchase.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnPurchaseButtonClicked(); });
  }
  if (manager != nullptr) {
    // A completed clear-package purchase, of any card, closes the popup.
    _purchasedHandle = manager->OnPackagePurchased.Add([this](const std::string& id) {
      if (id == _productId) UpdateUI();
      if (UIManager* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<ClearPackagePopup>() != nullptr)
        ui->Hide<ClearPackagePopup>();
    });
    _stateHandle = manager->OnPackageStateChanged.Add([this] { UpdateUI(); });
  }
  // The labels hold finished strings, so they have to be looked up again in the new language.
  _localeSubscription = engine::LocalizationService::Default().SelectedLocaleChanged.Subscribe(
      [this](const engine::Locale&) { UpdateUI(); });
  // The icons are built only here; UpdateUI does not touch them, so a change of the reward rows
  // needs another Initialize.
  CreateRewardIcons();
  UpdateUI();
}

void ClearPackageItem::UpdateUI() {
  ClearPackageManager* manager = _packageManager.Get();
  // Without a manager both flags are false and the card shows as locked. Purchased is tested
  // before the stage condition below, so a bought package never shows the stage requirement.
  _isPurchased = manager != nullptr && manager->IsPurchased(_productId);
  _isStageConditionMet = manager != nullptr && manager->IsStageConditionMet(_productId);
  if (engine::Text* title = _titleText.Get()) title->SetText(GetPackageTitle(_productId));
  if (engine::Text* rebate = _rebateText.Get()) rebate->SetText(_productData.label);
  if (engine::Text* benefit = _benefitText.Get())
    benefit->SetText(LocalizationManager::GetLocalizedTextFormat("ui_benefit", {BENEFIT}));
  if (engine::GameObject* locked = _lockedOverlay.Get()) locked->SetActive(!_isStageConditionMet && !_isPurchased);
  if (engine::GameObject* bought = _purchasedOverlay.Get()) bought->SetActive(_isPurchased);
  engine::Button* button = _purchaseButton.Get();
  engine::Text* text = _purchaseButtonText.Get();
  if (_isPurchased) {
    if (button != nullptr) button->SetInteractable(false);
    if (engine::Image* image = _purchaseButtonImage.Get()) image->SetColor(_purchasedColor);
    if (text != nullptr) {
      text->SetText(LocalizationManager::GetLocalizedText("purchase_completed"));
      text->SetColor(_purchasedColor);
    }
  } else if (!_isStageConditionMet) {
    // The button's interactable state is left alone here: a click on a locked card is answered
    // with a toast by OnPurchaseButtonClicked.
    if (text != nullptr) {
      text->SetText(StageRequiredText(_productData.requiredStageId));
      text->SetColor(_lockedColor);
    }
  } else {
    if (button != nullptr) button->SetInteractable(true);
    if (text != nullptr) {
      text->SetText(IAPManager::PriceLabel(_productId, LocalizationManager::GetLocalizedText("loading")));
      text->SetColor(_purchasableColor);
    }
  }
}

void ClearPackageItem::CreateRewardIcons() {
  engine::Transform* container = _rewardsContainer.Get();
  if (container == nullptr || !_rewardIconTemplate) return;
  _rewardCells.Clear(*container);
  for (const ClearPackageRewardData& row : _productData.rewards) {
    // A negative currency type gets no icon, because the value is cast straight to ECurrencyType.
    // The chip test is separate, so a row that passes both gets two cells.
    if (row.IsCurrencyReward() && row.GetCurrencyType() >= 0)
      _rewardCells.AddCurrencyIcon(*container, _rewardIconTemplate, static_cast<ECurrencyType>(row.GetCurrencyType()),
                                   row.amount);
    if (row.IsChipReward()) _rewardCells.AddChipCell(*container, _chipCellTemplate, row.chipId);
  }
}

size_t ClearPackageItem::RewardIconCount() const {
  const engine::Transform* container = _rewardsContainer.Get();
  return container != nullptr ? static_cast<size_t>(container->childCount()) : 0u;
}

void ClearPackageItem::OnPurchaseButtonClicked() {
  if (_isPurchased) return;
  if (!_isStageConditionMet) {
    ToastManager::ShowToast(StageRequiredText(_productData.requiredStageId), 0.1f);
    return;
  }
  PackageRewardCells::RequestPurchase(_productId, "[ClearPackageItem] 구매 실패: ");
  AudioUtils::PlayButtonClick();
}

void ClearPackageItem::Unsubscribe() {
  if (ClearPackageManager* manager = _packageManager.Get()) {
    // A handle of 0 means not subscribed. The handles are zeroed afterwards, so a second call
    // removes nothing twice.
    if (_purchasedHandle != 0) manager->OnPackagePurchased.Remove(_purchasedHandle);
    if (_stateHandle != 0) manager->OnPackageStateChanged.Remove(_stateHandle);
  }
  _purchasedHandle = 0;
  _stateHandle = 0;
  _localeSubscription.Reset();
}

void ClearPackageItem::OnDestroy() {
  Unsubscribe();
  _rewardCells.Release();
  // Takes off the listener that Initialize added with this card as its owner.
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
