#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

#include <algorithm>
#include <functional>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalletBar.h"
#include "engine/util/Enum.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
constexpr const char* ARK_NULL = "[TopCurrencyBoxComponent] ArkManager가 null 입니다.";
constexpr const char* WALLET_NULL = "[TopCurrencyBoxComponent] CurrencyManager가 null 입니다.";
constexpr const char* ARK_UNSET = "[TopCurrencyBoxComponent] ArkManager가 설정되지 않았습니다.";
// The text key of a currency's name, by its code name, for a currency the table does not name.
constexpr const char* NAME_KEY_PREFIX = "currency_name_";
constexpr const char* WALLET_UNSET = "[TopCurrencyBoxComponent] CurrencyManager가 설정되지 않았습니다.";
// The name key's suffix of the form a currency bar's slot shows where the full name does not fit.
constexpr const char* BAR_NAME_SUFFIX = "_bar";

// The bar's form of a currency's name, or "" where the texts have none.
std::string BarName(const CurrencyDataSO& row) {
  if (row.currencyName.empty()) return {};
  const std::string key = row.currencyName + BAR_NAME_SUFFIX;
  std::string text = LocalizationManager::GetLocalizedText(key);
  return text == key ? std::string() : text;
}
}  // namespace

void TopCurrencyBoxComponent::Awake() {
  // Every screen's currency bar is a wallet bar: a screen opened over another shows its own in place
  // of the one below.
  if (_screenWallet && gameObject()->GetComponent<engine::UiWalletBar>() == nullptr)
    gameObject()->AddComponent<engine::UiWalletBar>();
  if (_initializeOnAwake) InitializeWithDefaults();
}

void TopCurrencyBoxComponent::OnEnable() {
  if (_activeTypes.empty()) return;
  SubscribeToEvents();
  Refresh();
}

void TopCurrencyBoxComponent::OnDisable() { UnsubscribeFromEvents(); }

void TopCurrencyBoxComponent::OnDestroy() { UnsubscribeFromEvents(); }

void TopCurrencyBoxComponent::InitializeWithDefaults() {
  Initialize(_defaultCurrencyTypes, nullptr, _defaultUseArkCurrency);
}

void TopCurrencyBoxComponent::Initialize(const std::vector<ECurrencyType>& types, CurrencyManager* currencyManager,
                                         bool useArkCurrency) {
  _useArkCurrency = useArkCurrency;
  CurrencyManager* wallet = currencyManager ? currencyManager : FindManagerQuietly<CurrencyManager>();
  if (useArkCurrency) {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    _arkManager = ark;
    if (ark == nullptr) {
      RLog::LogError(ARK_NULL);
      return;
    }
  } else if (wallet == nullptr) {
    RLog::LogError(WALLET_NULL);
    return;
  }
  _currencyManager = wallet;

  std::vector<ECurrencyType> chosen;
  for (ECurrencyType type : types) {
    if (chosen.size() == MAX_TYPES) break;
    if (std::find(chosen.begin(), chosen.end(), type) == chosen.end()) chosen.push_back(type);
  }
  _activeTypes.clear();
  for (size_t i = 0; i < _slots.size(); ++i) {
    CostUIComponent* slot = _slots[i].Get();
    if (slot == nullptr) continue;
    if (i < chosen.size()) {
      _activeTypes.push_back(chosen[i]);
      std::shared_ptr<const CurrencyDataSO> row = wallet ? wallet->GetCurrencyData(chosen[i]) : nullptr;
      slot->SetCurrencyType(chosen[i], row.get());
      slot->SetAmount(GetAmount(chosen[i]));
      NameSlot(i, chosen[i], row.get());
      slot->Show();
    } else {
      slot->Hide();
    }
  }
  if (_arrangeSlots) _arrangeSlots(*this, std::min(chosen.size(), _slots.size()));
  UnsubscribeFromEvents();
  SubscribeToEvents();
}

int32_t TopCurrencyBoxComponent::GetAmount(ECurrencyType type) const {
  if (_useArkCurrency)
    if (ArkManager* ark = _arkManager.Get()) return ark->GetCurrency(type);
  if (CurrencyManager* wallet = _currencyManager.Get()) return wallet->GetCurrency(type);
  return 0;
}

bool TopCurrencyBoxComponent::HasModeManager(const char* missingArk, const char* missingWallet) const {
  if (_useArkCurrency ? static_cast<bool>(_arkManager) : static_cast<bool>(_currencyManager)) return true;
  if (missingArk != nullptr) RLog::LogError(_useArkCurrency ? missingArk : missingWallet);
  return false;
}

void TopCurrencyBoxComponent::SetSlotCurrencyType(int32_t slotIndex, ECurrencyType type, bool refreshAmount,
                                                  CostUIComponent::ClickCallback onClickCallback) {
  if (!HasModeManager(ARK_UNSET, WALLET_UNSET)) return;
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _slots.size()) return;
  CostUIComponent* slot = _slots[slotIndex].Get();
  if (slot == nullptr) return;
  const auto index = static_cast<size_t>(slotIndex);
  if (index < _activeTypes.size()) {
    _activeTypes[index] = type;
  } else {
    _activeTypes.resize(index, ECurrencyType::None);
    _activeTypes.push_back(type);
  }
  CurrencyManager* wallet = _currencyManager.Get();
  std::shared_ptr<const CurrencyDataSO> row = wallet ? wallet->GetCurrencyData(type) : nullptr;
  slot->InitializeCurrency(type, row.get(), GetAmount(type), std::move(onClickCallback));
  if (refreshAmount) slot->SetAmount(GetAmount(type));
  NameSlot(index, type, row.get());
  slot->Show();
}

void TopCurrencyBoxComponent::NameSlot(size_t index, ECurrencyType type, const CurrencyDataSO* row) {
  engine::Text* label = index < _slotNames.size() ? _slotNames[index].Get() : nullptr;
  if (label == nullptr) return;
  CurrencyDataSO byCode;
  if (row == nullptr || row->currencyName.empty()) {
    byCode.currencyName = NAME_KEY_PREFIX + engine::EnumToString(type);
    row = &byCode;
  }
  const std::string full = ItemDisplayComponent::ItemName(row);
  const std::string brief = ItemDisplayComponent::ShortItemName(row);
  // The label runs from its left edge to the slot's right end; a shown "+" takes the end of it,
  // and the label stops a gap short of the button, so its letters never touch it.
  engine::RectTransform* rect = label->rectTransform();
  const CostUIComponent* slot = index < _slots.size() ? _slots[index].Get() : nullptr;
  const engine::GameObject* plus = slot != nullptr ? slot->_plusIcon.Get() : nullptr;
  const auto* slotRect = slot != nullptr ? slot->GetComponent<engine::RectTransform>() : nullptr;
  if (!_namesUnderSlots && rect != nullptr && slotRect != nullptr) {
    const float leftEdge = rect->anchoredPosition().x - rect->sizeDelta().x / 2.0f;
    float width = slotRect->sizeDelta().x / 2.0f - leftEdge;
    if (plus != nullptr && plus->activeSelf())
      if (const auto* plusRect = plus->GetComponent<engine::RectTransform>()) width -= plusRect->sizeDelta().x + NAME_PLUS_GAP;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
    rect->SetAnchoredPosition({leftEdge + width / 2.0f, rect->anchoredPosition().y});
  }
  const float room = (rect != nullptr ? rect->sizeDelta().x : 0.0f) - _nameClearance;
  // The full name where it fits, else the bar's own form of it (two words, such as "Rare Key",
  // where the short one a small tile shows is the one word "Key"), else the short one.
  label->SetText(full);
  if (full.empty() || label->PreferredWidth() > room) {
    const std::string barName = BarName(*row);
    label->SetText(barName);
    if (!brief.empty() && (barName.empty() || label->PreferredWidth() > room)) label->SetText(brief);
    if (label->text().empty()) label->SetText(full);
  }
  // A slot whose amount its screen writes elsewhere, or a currency no text names, shows no name and
  // keeps its amount in the middle of the slot; a named one stands its amount over the name.
  engine::Text* amount = slot != nullptr ? slot->_amountText.Get() : nullptr;
  const bool named = amount != nullptr && !label->text().empty();
  if (!named) label->SetText({});
  label->gameObject()->SetActive(named);
  if (_namesUnderSlots) return;
  engine::RectTransform* place = amount != nullptr ? amount->rectTransform() : nullptr;
  if (place == nullptr || rect == nullptr) return;
  const float line = rect->sizeDelta().y;
  place->SetSizeDelta({place->sizeDelta().x, named ? line : 2.0f * line});
  place->SetAnchoredPosition({place->anchoredPosition().x, named ? -rect->anchoredPosition().y : 0.0f});
}

void TopCurrencyBoxComponent::Refresh() {
  if (!HasModeManager(nullptr, nullptr)) return;
  for (size_t i = 0; i < _slots.size() && i < _activeTypes.size(); ++i) {
    CostUIComponent* slot = _slots[i].Get();
    if (slot != nullptr && slot->IsActive()) slot->SetAmount(GetAmount(_activeTypes[i]));
  }
}

void TopCurrencyBoxComponent::OnCurrencyChanged(ECurrencyType type) {
  if (!HasModeManager(nullptr, nullptr)) return;
  const auto it = std::find(_activeTypes.begin(), _activeTypes.end(), type);
  if (it == _activeTypes.end()) return;
  const auto i = static_cast<size_t>(it - _activeTypes.begin());
  if (i >= _slots.size()) return;
  CostUIComponent* slot = _slots[i].Get();
  if (slot != nullptr && slot->IsActive()) slot->SetAmount(GetAmount(type));
}

void TopCurrencyBoxComponent::HandleCurrencyChanged(const CurrencyChangedEventData& message) {
  OnCurrencyChanged(message.CurrencyType);
}

void TopCurrencyBoxComponent::SubscribeToEvents() {
  if (_isSubscribed) return;
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker == nullptr) return;
  _messageBroker->Subscribe<CurrencyChangedEventData>(this, &TopCurrencyBoxComponent::HandleCurrencyChanged);
  _isSubscribed = true;
}

void TopCurrencyBoxComponent::UnsubscribeFromEvents() {
  // Only from the broker that is still bound: a broker unbound since is not touched.
  if (_isSubscribed && _messageBroker != nullptr &&
      pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _isSubscribed = false;
}

}  // namespace game
