/*
 * Builds the list of gem pack rows and keeps it current, for both a page section and a popup. Both
 * hosts own a list, build its rows and then subscribe it to broker messages, with the host as the
 * subscriber. Purchase, currency and store messages update the rows, while failed purchases and a
 * failed store start become toasts. A buy tap goes from the row to the static
 * OnItemPurchaseRequested, which awaits the manager. The hosts unsubscribe on cleanup and on
 * destruction.
 */
#include "game/meta/shops/ui/GemShopUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/shops/GemShopManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// A localised text, or empty when the tables have none for the key.
std::string GemShopText(const std::string& key, bool named) {
  const std::string text = named ? LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key)
                                 : LocalizationManager::GetLocalizedText(key);
  // A lookup that returns the key itself counts as not found, so callers can test for empty and
  // move on to their next fallback.
  return text.empty() || text == key ? std::string() : text;
}

}  // namespace

// ---- the shared list ----

void GemShopList::Build(engine::Component& owner, engine::Transform* parent, const engine::GameObjectTemplate* rowTemplate) {
  // The old rows go before the checks below, so a call without a manager, parent or template
  // leaves an empty list rather than stale rows.
  DestroyRows();
  GemShopManager* gems = FindManagerQuietly<GemShopManager>();
  if (gems == nullptr || parent == nullptr || rowTemplate == nullptr) return;
  (void)owner;
  for (const GemShopManager::Row& row : gems->GetAllItems()) {
    engine::GameObject* go = engine::Object::Instantiate(*rowTemplate, parent);
    auto* item = go != nullptr ? go->GetComponent<GemShopItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[GemShopUI] GemShopItemUI 컴포넌트를 찾을 수 없습니다.");
      // A template without the row component is logged and its instance destroyed, so no unusable
      // object stays under the parent.
      if (go != nullptr) engine::Object::Destroy(go);
      continue;
    }
    go->SetName(ROW_NAME_PREFIX + std::to_string(row->itemID));
    // The lambda captures nothing and calls a static method, so a purchase under way does not
    // depend on this row or list, which may be rebuilt meanwhile.
    item->Initialize(row, [](int32_t itemID) { GemShopUI::OnItemPurchaseRequested(itemID).Forget(); });
    _rows.emplace_back(item);
  }
  UpdateAll();
}

void GemShopList::DestroyRows() {
  for (const auto& row : _rows)
    if (GemShopItemUI* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _rows.clear();
}

void GemShopList::UpdateAll() {
  for (const auto& row : _rows)
    if (GemShopItemUI* item = row.Get()) item->UpdateUI();
}

std::string GemShopList::FailureText(const std::string& errorKey) const {
  const bool popup = _style == Style::Popup;
  // The popup style ignores the error key and looks up one general message in the default table;
  // the other style looks up the error key itself.
  std::string text = GemShopText(popup ? std::string("iap_purchase_failed") : errorKey, popup);
  // Second step of the fallback: an error key without a translation gives the default error text,
  // and if that has none either, the fixed English text is used.
  if (text.empty()) text = GemShopText("iap_error_default", popup);
  if (text.empty()) text = FallbackFailureText();
  return text;
}

std::string GemShopList::FallbackFailureText() const {
  return _style == Style::Popup ? "failed" : "Failed to purchase. Please try again later.";
}

void GemShopList::Subscribe(engine::Component& owner) {
  // The broker is kept so that Unsubscribe can tell whether the registered one is still the one
  // subscribed to here.
  _broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_broker == nullptr) return;
  // The handlers capture the list by raw pointer. The list is a member of its owner, so checking
  // the owner through this reference before touching the list tells whether the list still exists.
  engine::Ref<engine::Component> self(&owner);
  const auto alive = [self] { return self.Get() != nullptr; };
  _broker->Subscribe<GemShopPurchaseEventData>(&owner, std::function<void(const GemShopPurchaseEventData&)>(
                                                           [this, alive](const GemShopPurchaseEventData& m) {
                                                             if (!alive()) return;
                                                             // A gem purchase updates just the rows with the
                                                             // bought item id; the currency and store messages
                                                             // below update the whole list.
                                                             for (const auto& row : _rows)
                                                               if (GemShopItemUI* item = row.Get(); item && item->ItemID() == m.ItemID)
                                                                 item->UpdateUI();
                                                           }));
  _broker->Subscribe<CurrencyChangedEventData>(&owner, std::function<void(const CurrencyChangedEventData&)>(
                                                           [this, alive](const CurrencyChangedEventData&) {
                                                             if (alive()) UpdateAll();
                                                           }));
  _broker->Subscribe<IAPInitializedMessage>(&owner, std::function<void(const IAPInitializedMessage&)>(
                                                        [this, alive](const IAPInitializedMessage&) {
                                                          if (alive()) UpdateAll();
                                                        }));
  // Failure toasts stay for 1 second in the popup style and half a second otherwise.
  const float seconds = _style == Style::Popup ? 1.0f : 0.5f;
  _broker->Subscribe<IAPPurchaseEventData>(&owner, std::function<void(const IAPPurchaseEventData&)>(
                                                       [this, alive, seconds](const IAPPurchaseEventData& m) {
                                                         // Successful purchases are passed over here; this
                                                         // handler reports failures.
                                                         if (!alive() || m.Success) return;
                                                         try {
                                                           ToastManager::ShowToast(FailureText(m.ErrorMessage), seconds);
                                                         } catch (const std::exception& e) {
                                                           RLog::LogError(std::string("[GemShopUI] 구매 실패 메시지 표시 실패: ") + e.what());
                                                           // The fallback text is a constant and needs no
                                                           // lookup, so it can still be shown when building the
                                                           // localized text threw.
                                                           ToastManager::ShowToast(FallbackFailureText(), seconds);
                                                         }
                                                       }));
  _broker->Subscribe<IAPInitializeFailedMessage>(&owner, std::function<void(const IAPInitializeFailedMessage&)>(
                                                             [alive](const IAPInitializeFailedMessage&) {
                                                               if (!alive()) return;
                                                               RLog::LogError("[GemShopUI] IAP 초기화 실패");
                                                               std::string text = GemShopText("iap_error_initialize_failed", false);
                                                               // Used when the string table has no entry for the
                                                               // key, so the toast is not blank.
                                                               if (text.empty()) text = "인앱결제 시스템을 사용할 수 없습니다.";
                                                               ToastManager::ShowToast(text, 1.0f);
                                                             }));
}

void GemShopList::Unsubscribe(engine::Component& owner) {
  // The stored pointer is used only while the installer still resolves to the same broker. If that
  // one has been replaced or removed, it is not called and just the pointer is cleared.
  if (_broker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _broker) {
    _broker->Unsubscribe<GemShopPurchaseEventData>(&owner);
    _broker->Unsubscribe<CurrencyChangedEventData>(&owner);
    _broker->Unsubscribe<IAPInitializedMessage>(&owner);
    _broker->Unsubscribe<IAPPurchaseEventData>(&owner);
    _broker->Unsubscribe<IAPInitializeFailedMessage>(&owner);
  }
  // Cleared so that a repeated call does nothing, which lets Cleanup and OnDestroy both
  // unsubscribe.
  _broker = nullptr;
}

// ---- the General page's section ----

void GemShopUI::Initialize() {
  _list.Build(*this, _contentParent.Get(), _itemPrefab.get());
  // Dropping old handlers first keeps a second Initialize from registering them twice, which would
  // show each failure toast twice.
  _list.Unsubscribe(*this);
  _list.Subscribe(*this);
}

void GemShopUI::Cleanup() {
  _list.Unsubscribe(*this);
  _list.DestroyRows();
}

void GemShopUI::OnDestroy() { _list.Unsubscribe(*this); }

engine::Task<> GemShopUI::OnItemPurchaseRequested(int32_t itemID) {
  GemShopManager* gems = FindManagerQuietly<GemShopManager>();
  // Without a manager the request ends quietly, with no toast.
  if (gems == nullptr) co_return;
  engine::Task<bool> purchase = gems->PurchaseItemAsync(itemID);
  // The bool result is dropped: the rows and toasts react to broker messages, not to this return
  // value.
  co_await purchase;
}

// ---- the popup ----

void GemShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // The popup object survives being hidden, so Opened can run several times on the same instance
  // and has to replace rows, subscriptions and click handlers instead of adding to them.
  uiOptions.isDestroyOnHide = false;
}

void GemShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _list.Build(*this, _contentParent.Get(), _itemPrefab.get());
  _list.Unsubscribe(*this);
  _list.Subscribe(*this);
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()}) {
    if (button == nullptr) continue;
    // Removing this popup's handler before adding it keeps a reopened popup from running Close
    // twice on one tap.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Close(); });
  }
}

void GemShopPopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GemShopPopup>();
  // Published after the hide request, and also when no UI manager was found, so listeners hear of
  // the close either way.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(GemShopUIClosedMessage::Instance());
}

void GemShopPopup::Cleanup() {
  _list.Unsubscribe(*this);
  _list.DestroyRows();
}

void GemShopPopup::OnDestroy() {
  _list.Unsubscribe(*this);
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

}  // namespace game
