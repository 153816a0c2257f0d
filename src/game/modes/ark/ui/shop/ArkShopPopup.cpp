/*
 * Draws the Ark shop, runs its gacha draws and switches the tabs of the popup around it. Opening
 * the popup runs a one-time setup, binds the close and tab buttons and selects the shop tab; from
 * then on SwitchPanel swaps the active panel and the selected button together. While the shop
 * panel is enabled, currency, charge and module package events redraw just the parts they affect,
 * and OnDisable drops those subscriptions. A draw goes from a button through TryGacha to
 * ArkManager, and its results go on to the result popup. Managers are looked up at each use and
 * may be absent, so the methods test them for null first.
 */
#include "game/modes/ark/ui/shop/ArkShopPopup.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ui/modules/ArkModulePackage.h"
#include "game/modes/ark/ArkShopService.h"
#include "game/modes/ark/ui/shop/ArkBattlePassPanel.h"
#include "game/modes/ark/ui/gacha/ArkGachaRatePopup.h"
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/buttons/ToggleMenuButton.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Clears the owner's earlier handlers before adding the new one, so binding again on a later
// enable or open leaves one handler instead of stacking them. Because RemoveAll works by owner, a
// second bind by the same owner on the same button replaces the first. Handlers of other owners
// stay.
template <class Owner>
void ArkShopBind(const engine::Ref<engine::Button>& ref, Owner* owner, std::function<void()> action) {
  engine::Button* button = ref.Get();
  if (button == nullptr) return;
  button->onClick.RemoveAll(owner);
  button->onClick.Add(owner, std::move(action));
}

// An unset reference is skipped, so callers can toggle optional scene objects without testing
// them.
void ArkShopShow(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

void ArkShopShowButton(const engine::Ref<engine::Button>& ref, bool shown) {
  if (engine::Button* button = ref.Get()) button->gameObject()->SetActive(shown);
}

// Gives an empty pointer without a manager, so callers need one test that covers both a missing
// manager and a missing row.
std::shared_ptr<ArkSkipPackageDataSO> ArkShopSkipRow(ArkManager* ark) {
  return ark != nullptr ? ark->GetArkSkipPackageData() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the shop panel

int32_t ArkShopPanel::SkipCount(int32_t previousHighestStage) { return ArkShopService::SkipPackageTarget(previousHighestStage); }

// Wires what stays the same for the panel's lifetime: each draw button is tied to one gacha index
// and the one currency it spends. ArkShopPopup::Init calls this before the shop tab is first
// selected. The rows built at the end are replaced by the next OnEnable.
void ArkShopPanel::Init() {
  ArkShopBind(_normalGoldBtn, this, [this] { TryGacha(ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkGold); });
  ArkShopBind(_normalKeyBtn, this, [this] { TryGacha(ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkRareGachaKey); });
  ArkShopBind(_specialGemBtn, this, [this] { TryGacha(ArkGachaService::SPECIAL_GACHA, ECurrencyType::ArkGem); });
  ArkShopBind(_specialKeyBtn, this, [this] { TryGacha(ArkGachaService::SPECIAL_GACHA, ECurrencyType::ArkEpicGachaKey); });
  ArkShopBind(_normalGachaRateBtn, this, [this] { OpenRatePopup(0); });
  ArkShopBind(_specialGachaRateBtn, this, [this] { OpenRatePopup(1); });
  ArkShopBind(_skipPackageDummyButton, this, [this] { OnSkipPackageButtonClicked(); });
  ArkShopBind(_skipPackageToolTipBtn, this, [this] { ShowSkipPackageTooltip(); });
  // The table holds pointers to the Ref members, so the loop reads the panel's own references, and
  // a badge that is not set is skipped.
  const std::pair<const engine::Ref<RedDotComponent>*, const char*> badges[] = {
      {&_normalGoldBadge, "Lobby.Ark.Shop.NormalGold"},
      {&_normalKeyBadge, "Lobby.Ark.Shop.NormalKey"},
      {&_specialGemBadge, "Lobby.Ark.Shop.SpecialGem"},
      {&_specialKeyBadge, "Lobby.Ark.Shop.SpecialKey"},
  };
  for (const auto& [badge, node] : badges)
    if (RedDotComponent* dot = badge->Get()) dot->SetNodeID(node);
  BuildShopItems();
}

// Ad charges are brought up to date first, so the drawing below already reads the new state. Both
// kinds of subscription are cleared before they are added, which keeps a repeated enable from
// delivering an event twice. The explicit UpdateUI is needed because changes made while the panel
// was disabled did not reach it.
void ArkShopPanel::OnEnable() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark != nullptr) {
    ark->CheckAdCharge();
    ark->OnShopItemCharged.RemoveAll(this);
    ark->OnShopItemCharged.Add(this, [this] { UpdateUI(); });
    // Tracks the OnShopItemCharged handler alone; the broker subscriptions are tracked by
    // _messageBroker being non-null.
    _subscribed = true;
  }
  // Has to run before the broker is looked up again, since Unsubscribe works on the pointer kept
  // from the previous enable and then clears it.
  Unsubscribe();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &ArkShopPanel::OnCurrencyChanged);
    _messageBroker->Subscribe<ArkModulePackageVisibilityChangedMessage>(this, &ArkShopPanel::OnModulePackageVisibilityChanged);
    _messageBroker->Subscribe<ArkModulePackagePurchasedMessage>(this, &ArkShopPanel::OnModulePackagePurchased);
    _messageBroker->Subscribe<ArkModuleStatusChangedMessage>(this, &ArkShopPanel::OnArkModuleStatusChanged);
  }
  UpdateUI();
  BuildShopItems();
  UpdateSkipPackageIcons();
  ArkShopBind(_tooltipCloseBtn, this, [this] { CloseTooltip(); });
  CloseTooltip();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkGachaAvailability();
  EvaluateModulePackageVisibility();
}

// The stored pointer is compared with the broker bound now and is dereferenced only when they
// match. If the root was replaced or is gone, the old pointer is just forgotten. Calling this
// twice is harmless, because the second call finds null.
void ArkShopPanel::Unsubscribe() {
  // The broker goes with the root object, which may already be gone: only the one still bound.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
    _messageBroker->Unsubscribe<ArkModulePackageVisibilityChangedMessage>(this);
    _messageBroker->Unsubscribe<ArkModulePackagePurchasedMessage>(this);
    _messageBroker->Unsubscribe<ArkModuleStatusChangedMessage>(this);
  }
  _messageBroker = nullptr;
}

void ArkShopPanel::OnDisable() {
  Unsubscribe();
  // Raising the number makes a waiting rebuild stale: if it was started as request 5, it resumes,
  // finds 6 and stops before touching the layouts.
  ++_layoutRequest;  // a rebuild still waiting is cancelled
  if (!_subscribed) return;
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->OnShopItemCharged.RemoveAll(this);
  _subscribed = false;
}

// The range test relies on the Ark currencies having consecutive enum values, with ArkGem the
// lowest and ArkEpicGachaKey the highest. A new Ark currency placed outside these bounds would be
// ignored here. The lock state and the shop rows are not redrawn.
void ArkShopPanel::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  const auto type = static_cast<int32_t>(data.CurrencyType);
  if (type < static_cast<int32_t>(ECurrencyType::ArkGem) || type > static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey)) return;
  UpdateCostTexts();
  UpdateSkipPackageIcons();
}

// A missing manager counts as locked. The comparison is strict, so stage id 6020 is still locked
// and 6021 is open.
bool ArkShopPanel::IsGoldGemLocked() const {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark == nullptr || ark->GetCurrentArkStageID() < UNLOCK_STAGE;
}

// The stage lock swaps the gold and gem buttons for the overlay, while the two key buttons stay
// usable whatever the stage. Shop rows are not touched here; they are rebuilt by BuildShopItems.
void ArkShopPanel::UpdateUI() {
  const bool locked = IsGoldGemLocked();
  ArkShopShowButton(_normalGoldBtn, !locked);
  ArkShopShowButton(_specialGemBtn, !locked);
  ArkShopShow(_goldGemLockOverlay, locked);
  for (const auto* key : {&_normalKeyBtn, &_specialKeyBtn})
    if (engine::Button* button = key->Get()) button->SetInteractable(true);
  UpdateSkipPackageUI();
  UpdateCostTexts();
  UpdateSkipPackageIcons();
}

// Each entry pairs a label with the same gacha index and currency that Init gives to its button,
// so the two tables must be changed together or a label would show the price of another draw.
// Without a manager the old texts stay.
void ArkShopPanel::UpdateCostTexts() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const std::tuple<const engine::Ref<engine::Text>*, int32_t, ECurrencyType> costs[] = {
      {&_normalGoldText, ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkGold},
      {&_normalKeyText, ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkRareGachaKey},
      {&_specialGemText, ArkGachaService::SPECIAL_GACHA, ECurrencyType::ArkGem},
      {&_specialKeyText, ArkGachaService::SPECIAL_GACHA, ECurrencyType::ArkEpicGachaKey},
  };
  for (const auto& [text, index, currency] : costs)
    if (engine::Text* t = text->Get()) t->SetText(std::to_string(ark->GetGachaCost(index, currency)));
}

// The icons show what the package row grants (the table's defaults without a row).
void ArkShopPanel::UpdateSkipPackageIcons() {
  const auto row = ArkShopSkipRow(FindManagerQuietly<ArkManager>());
  const ArkSkipPackageData defaults;
  if (ItemDisplayComponent* gem = _arkGemDisplay.Get())
    gem->SetupItem(ECurrencyType::ArkGem, row ? row->rewardArkGem : defaults.rewardArkGem);
  if (ItemDisplayComponent* key = _arkEpicKeyDisplay.Get())
    key->SetupItem(ECurrencyType::ArkEpicGachaKey, row ? row->rewardArkEpicGachaKey : defaults.rewardArkEpicGachaKey);
}

// A purchase this season keeps the offer shown even after the service stops reporting it as
// visible.
bool ArkShopPanel::IsModulePackageShown() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkModulePackageService* package = ark != nullptr ? ark->ModulePackage() : nullptr;
  return package != nullptr && (package->IsPurchasedThisSeason() || package->IsVisible());
}

// Three states come out of two flags. Bought: the content is hidden and the price reads as
// completed. Not bought but purchasable: the buy button shows and the overlay is hidden. Neither:
// the overlay covers the section and the button is hidden. The texts are written on each call, but
// a layout rebuild is asked for only when some object really changed its shown state.
void ArkShopPanel::UpdateSkipPackageUI() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  const ArkSaveDataType* record = ark != nullptr ? ark->SaveData() : nullptr;
  const bool bought = record != nullptr && record->hasPurchasedArkSkipPackage;
  const bool purchasable = ArkShopService::IsSkipPackagePurchasable(record);
  // Without a save record, the previous season's highest stage is taken as 0.
  const int32_t count = SkipCount(record != nullptr ? record->prevSeasonHighestClearedStage : 0);
  bool changed = false;
  // Compares with activeSelf, the object's own flag, so a hidden parent does not make an unchanged
  // child look changed. Skipping equal states keeps `changed` false on a plain refresh.
  const auto show = [&changed](engine::GameObject* go, bool shown) {
    if (go == nullptr || go->activeSelf() == shown) return;
    go->SetActive(shown);
    changed = true;
  };
  engine::Button* buy = _skipPackageDummyButton.Get();
  show(buy != nullptr ? buy->gameObject() : nullptr, purchasable);
  show(_skipPackageDescriptionOverlay.Get(), !purchasable && !bought);
  show(_skipPackageContent.Get(), !bought);
  // The section root also has to stay up for the module package. With the skip package bought and
  // the offer visible, the content is hidden but the root remains; once the offer goes too, the
  // whole section disappears.
  show(_skipPackageSectionRoot.Get(), !bought || IsModulePackageShown());
  if (changed) RequestLayoutRebuild();
  if (engine::Text* description = _skipPackageDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedTextFormat("ARK_SKIP_PACKAGE_DESC_1", count));
  if (engine::Text* price = _skipPackagePriceText.Get()) {
    if (bought) {
      price->SetText(LocalizationManager::GetLocalizedText("purchase_completed"));
    } else {
      const auto row = ArkShopSkipRow(ark);
      IAPManager* iap = FindManagerQuietly<IAPManager>();
      // The price is left blank when either the package row or the store manager is missing, so no
      // price from an earlier call remains.
      price->SetText(row && iap != nullptr ? iap->GetProductPrice(row->productId) : "");
    }
  }
}

// The tooltip is placed by the info button's transform; if that button is not set, it is still
// shown, with a null target.
void ArkShopPanel::ShowSkipPackageTooltip() {
  InputDismissTooltip* tooltip = _skipPackageToolTip.Get();
  engine::Button* info = _skipPackageToolTipBtn.Get();
  if (tooltip == nullptr) return;
  tooltip->Show(LocalizationManager::GetLocalizedText("ARK_SKIP_DESC"), info != nullptr ? info->transform() : nullptr);
}

void ArkShopPanel::ShowTooltip(const std::string& text) {
  if (engine::Text* label = _tooltipText.Get()) label->SetText(text);
  ArkShopShow(_tooltipObject, true);
}

void ArkShopPanel::CloseTooltip() { ArkShopShow(_tooltipObject, false); }

// Toggles the offer's host object only when its state differs, so repeated messages cause no extra
// layout work. UpdateSkipPackageUI does not touch this host, which is why the message handlers
// call both.
void ArkShopPanel::EvaluateModulePackageVisibility() {
  engine::GameObject* host = _modulePackage.Get();
  const bool shown = IsModulePackageShown();
  if (host == nullptr || host->activeSelf() == shown) return;
  host->SetActive(shown);
  RequestLayoutRebuild();
}

// The section root depends on the offer as well as on the skip package, so it is worked out again
// along with the host.
void ArkShopPanel::OnModulePackageVisibilityChanged(const ArkModulePackageVisibilityChangedMessage&) {
  UpdateSkipPackageUI();
  EvaluateModulePackageVisibility();
}

// A purchase also changes what the offer displays, so its view is refreshed last, after the host
// has been shown or hidden.
void ArkShopPanel::OnModulePackagePurchased(const ArkModulePackagePurchasedMessage&) {
  UpdateSkipPackageUI();
  EvaluateModulePackageVisibility();
  RefreshModulePackageView();
}

void ArkShopPanel::OnArkModuleStatusChanged(const ArkModuleStatusChangedMessage&) {
  UpdateSkipPackageUI();
  EvaluateModulePackageVisibility();
  RefreshModulePackageView();
}

void ArkShopPanel::RefreshModulePackageView() {
  engine::GameObject* host = _modulePackage.Get();
  if (ArkModulePackage* view = host != nullptr ? host->GetComponent<ArkModulePackage>() : nullptr) view->RefreshAll();
}

// Several sections changing in one frame share a single rebuild: the first call sets the flag and
// starts the task, and later calls return until that task resumes. The task carries the number
// current at its start, which OnDisable can make stale.
void ArkShopPanel::RequestLayoutRebuild() {
  if (_layoutRebuildPending) return;
  _layoutRebuildPending = true;
  RebuildLayoutsNextFrame(++_layoutRequest).Forget();
}

engine::Task<> ArkShopPanel::RebuildLayoutsNextFrame(int32_t request) {
  co_await engine::NextFrame();
  // Cleared ahead of the checks, so a rebuild dropped below does not block requests made after
  // this point.
  _layoutRebuildPending = false;
  // A destroyed, disabled or newer-cancelled panel rebuilds nothing.
  if (IsDestroyed() || request != _layoutRequest || !enabled() || !gameObject()->activeInHierarchy()) co_return;
  for (const auto& target : _layoutRebuildTargets)
    if (engine::RectTransform* root = target.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  // Counts passes that got beyond the checks, not requests; one pass over all targets adds one.
  ++_layoutRebuildCount;
}

// The bought flag is tested again at the click instead of relying on the button being hidden. A
// missing save record, package row or product id ends the call silently, while a missing store
// manager is logged.
void ArkShopPanel::OnSkipPackageButtonClicked() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->SaveData() == nullptr || ark->SaveData()->hasPurchasedArkSkipPackage) return;
  const auto row = ArkShopSkipRow(ark);
  if (!row || row->productId.empty()) return;
  // The store's verified completion grants the package (by its product type); the button only asks.
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError("[ArkShopPanel] IAPManager 없음 - 구매 요청 불가: " + row->productId);
    return;
  }
  iap->PurchaseProduct(row->productId, [](bool, const std::string&) {});
}

// The check for remaining gacha items comes before the draw, so a full selection shows its own
// message and ArkGacha is not called. Afterwards the costs, icons and red dots are refreshed,
// since the draw may have changed what they show.
void ArkShopPanel::TryGacha(int32_t gachaIndex, ECurrencyType currency) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  if (!ark->HasAvailableGachaItems()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_select_full"));
    return;
  }
  // The last argument is false for a draw started from a button; OpenWithAutoGacha passes true for
  // its free one. The result popup gets the matching flag as its second value.
  const std::optional<ArkGachaService::Draw> draw = ark->ArkGacha(gachaIndex, currency, false);
  // A refused draw and a draw without results both become an empty list, so one test below handles
  // the two.
  const std::vector<ArkGachaResult> results = draw ? ArkGachaResultPopup::ResultsOf(*draw) : std::vector<ArkGachaResult>{};
  if (results.empty()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("insufficient_currency"));
    return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkGachaResultPopup>({results, false, gachaIndex, currency});
  UpdateUI();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkGachaAvailability();
}

// The value is cast to ArkGachaType without a range check; the callers in Init pass 0 for the
// normal gacha and 1 for the special one.
void ArkShopPanel::OpenRatePopup(int32_t gachaType) {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkGachaRatePopup>({static_cast<ArkGachaType>(gachaType)});
}

// Rebuilds the list from nothing. All conditions are tested before anything is cleared, so a
// missing container, prefab or manager leaves the present rows in place.
void ArkShopPanel::BuildShopItems() {
  engine::Transform* content = _shopContent.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (content == nullptr || !_shopItemPrefab || ark == nullptr) return;
  // The row objects and the references to them are dropped together, so _items does not keep
  // entries for rows of the previous build.
  arkui::ClearChildren(content);
  _items.clear();
  for (const std::shared_ptr<ArkShopDataSO>& row : ark->GetArkShopDataList()) {
    if (!row) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_shopItemPrefab, content);
    auto* item = object != nullptr ? object->GetComponent<ArkShopItem>() : nullptr;
    if (item == nullptr) continue;
    object->SetName("ArkShopItem" + std::to_string(row->index));
    // Each row receives its table data and this panel, and is listed in _items only once it is set
    // up.
    item->Setup(row, this);
    _items.emplace_back(item);
  }
}

// ---------------------------------------------------------------- the popup

void ArkShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

// Runs its body once however often the popup is opened, so the shop panel's own Init is not
// repeated either. It fills the two maps that SwitchPanel reads, and therefore has to come before
// the first switch.
void ArkShopPopup::Init() {
  if (isInit) return;
  isInit = true;
  if (ArkShopPanel* shop = _arkShopPanel.Get()) {
    _panelDict[ArkShopMenu::ArkShop] = shop->gameObject();
    shop->Init();
  }
  if (ArkBattlePassPanel* pass = _arkBattlePassPanel.Get()) _panelDict[ArkShopMenu::ArkPass] = pass->gameObject();
  // Stored even when the reference is empty; SwitchPanel tests the object itself before activating
  // it.
  _panelDict[ArkShopMenu::ExchangeShop] = _arkExchangeShopPanel;
  _menuButtonDict[ArkShopMenu::ArkShop] = _arkShopButton;
  _menuButtonDict[ArkShopMenu::ArkPass] = _arkPassButton;
  _menuButtonDict[ArkShopMenu::ExchangeShop] = _exchangeShopButton;
  for (auto& [menu, button] : _menuButtonDict)
    if (ToggleMenuButton* b = button.Get()) b->SetSelect(false);
}

// The handlers are bound on each opening, with the old ones removed first, so a reopened popup
// reacts once per click. It starts on the shop tab whichever tab was open last.
void ArkShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Init();
  ArkShopBind(engine::Ref<engine::Button>(_closeButton), this, [this] { OnClickClose(); });
  const std::pair<engine::Ref<ToggleMenuButton>*, void (ArkShopPopup::*)()> tabs[] = {
      {&_arkShopButton, &ArkShopPopup::OpenArkShopPannel},
      {&_arkPassButton, &ArkShopPopup::OpenArkPassPannel},
      {&_exchangeShopButton, &ArkShopPopup::OpenExchangeShopPannel},
  };
  for (const auto& [tab, handler] : tabs) {
    ToggleMenuButton* button = tab->Get();
    if (button == nullptr) continue;
    button->onClick.RemoveAll(this);
    // The init capture copies the member pointer into the lambda: a structured binding cannot be
    // captured by its plain name in C++17, and the table it refers to ends with this function.
    button->onClick.Add(this, [this, handler = handler] { (this->*handler)(); });
  }
  if (TopCurrencyBoxComponent* box = _topCurrencyBox.Get())
    box->Initialize({ECurrencyType::ArkGold, ECurrencyType::ArkGem, ECurrencyType::ArkRareGachaKey,
                     ECurrencyType::ArkEpicGachaKey},
                    FindManagerQuietly<CurrencyManager>(), true);
  SwitchPanel(ArkShopMenu::ArkShop);
  AudioUtils::PlayButtonClick();
}

// The old panel and button are switched off before the new ones are stored, because the current
// references are the sole record of what is shown. Choosing the tab that is already open turns its
// panel off and on again.
void ArkShopPopup::SwitchPanel(ArkShopMenu menu) {
  if (engine::GameObject* current = _currentPanel.Get()) current->SetActive(false);
  if (ToggleMenuButton* button = _currentMenuButton.Get()) button->SetSelect(false);
  _currentMenu = menu;
  // The count test keeps operator[] from inserting an empty entry for a menu without a panel. For
  // such a menu the current panel becomes empty: the old one is hidden and nothing replaces it.
  _currentPanel = _panelDict.count(menu) != 0 ? _panelDict[menu] : engine::Ref<engine::GameObject>();
  _currentMenuButton = _menuButtonDict.count(menu) != 0 ? _menuButtonDict[menu] : engine::Ref<ToggleMenuButton>();
  if (ToggleMenuButton* button = _currentMenuButton.Get()) button->SetSelect(true);
  if (engine::GameObject* panel = _currentPanel.Get()) panel->SetActive(true);
  // ShowPanel comes after SetActive, so the pass panel is already switched on when it draws
  // itself.
  if (menu == ArkShopMenu::ArkPass)
    if (ArkBattlePassPanel* pass = _arkBattlePassPanel.Get()) pass->ShowPanel();
}

void ArkShopPopup::OpenArkShopPannel() {
  AudioUtils::PlaySFXUnscaled("BottomTab", 1.0f, 1.0f).Forget();
  SwitchPanel(ArkShopMenu::ArkShop);
}

void ArkShopPopup::OpenArkPassPannel() {
  AudioUtils::PlaySFXUnscaled("BottomTab", 1.0f, 1.0f).Forget();
  SwitchPanel(ArkShopMenu::ArkPass);
}

void ArkShopPopup::OpenExchangeShopPannel() {
  AudioUtils::PlaySFXUnscaled("BottomTab", 1.0f, 1.0f).Forget();
  SwitchPanel(ArkShopMenu::ExchangeShop);
}

void ArkShopPopup::OnClickClose() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Redraws just the skip package section; costs and shop rows keep their state.
void ArkShopPopup::RefreshShopPanel() {
  if (ArkShopPanel* shop = _arkShopPanel.Get()) shop->RefreshAfterSkipPackage();
}

void ArkShopPopup::RefreshArkPassPanel() {
  if (ArkBattlePassPanel* pass = _arkBattlePassPanel.Get()) pass->RefreshAfterSkipPackage();
}

// Draws without using the tabs or the maps from Init, so it does not depend on Opened having run.
// This popup closes itself on success and on failure alike: the first hands over to the result
// popup, the second loads the lobby.
void ArkShopPopup::OpenWithAutoGacha() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  const std::optional<ArkGachaService::Draw> draw =
      ark != nullptr ? ark->ArkGacha(ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkGold, true) : std::nullopt;
  const std::vector<ArkGachaResult> results = draw ? ArkGachaResultPopup::ResultsOf(*draw) : std::vector<ArkGachaResult>{};
  if (results.empty()) {
    RLog::LogError("[ArkShopPopup] OpenWithAutoGacha - 가챠 결과 생성 실패");
    // The scene load is started without waiting for it, so the popup is hidden first and is not
    // left up while the lobby loads.
    if (ui != nullptr) ui->Hide(this);
    if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) scenes->LoadLobbySceneAsync().Forget();
    return;
  }
  if (ui != nullptr) {
    // The result popup is shown before this one is hidden, and its true flag marks the draw as the
    // automatic one, unlike the false passed by TryGacha.
    ui->Show<ArkGachaResultPopup>({results, true, ArkGachaService::NORMAL_GACHA, ECurrencyType::ArkGold});
    ui->Hide(this);
  }
}

}  // namespace game
