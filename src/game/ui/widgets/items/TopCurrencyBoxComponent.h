#pragma once
// The currency bar at the top of a screen: up to four cost slots bound to distinct currency
// types, kept up to date from CurrencyChangedEventData while enabled (the balance is read again,
// the message's amount is not used). With the Ark flag the balances come from the Ark manager.
// Entry i of the active types is the currency of slot i; None marks a slot position without one.
// A slot with a name label names its currency there, the full name where the label holds it on one
// line, else its short name.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/ServiceHandle.h"

namespace engine {
class Text;
}

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class ArkManager;
class CurrencyManager;
struct CurrencyChangedEventData;
struct CurrencyDataSO;

class TopCurrencyBoxComponent : public engine::Component {
 public:
  static constexpr size_t MAX_TYPES = 4;

  std::vector<engine::Ref<CostUIComponent>> _slots = std::vector<engine::Ref<CostUIComponent>>(MAX_TYPES);
  // The name label of each slot, by position (optional).
  std::vector<engine::Ref<engine::Text>> _slotNames = std::vector<engine::Ref<engine::Text>>(MAX_TYPES);
  // Where the names stand: inside each slot under its amount (the amount moved up over it), or, with
  // this set, on a line of their own under the slots, the amounts staying beside their icons and a
  // shown "+" taking none of the name's room.
  bool _namesUnderSlots = false;
  // The room a name keeps from its label's end before it gives way to a shorter form.
  float _nameClearance = 0.0f;
  // The gap between a name inside its slot and the slot's shown "+".
  static constexpr float NAME_PLUS_GAP = 8.0f;
  // Lays the slots out for the number of them that show (the layout's own arrangement; none: the
  // slots stay where the layout put them).
  std::function<void(TopCurrencyBoxComponent& bar, size_t shown)> _arrangeSlots;
  // A bar that binds itself when it is created.
  bool _initializeOnAwake = false;
  std::vector<ECurrencyType> _defaultCurrencyTypes;
  bool _defaultUseArkCurrency = false;
  // A bar at the head of its screen stands for the screen's balances: of several such bars in sight
  // only the top one is drawn (UiWalletBar). A popup's own bar, inside its frame over the dimmed
  // screen, is not one, so the balances of the screen under the dim stay in their place.
  bool _screenWallet = true;

  std::vector<ECurrencyType> _activeTypes;
  ServiceHandle<CurrencyManager> _currencyManager;
  ServiceHandle<ArkManager> _arkManager;
  bool _useArkCurrency = false;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _isSubscribed = false;

  // The currency manager may be absent (it is then looked up).
  void Initialize(const std::vector<ECurrencyType>& types, CurrencyManager* currencyManager, bool useArkCurrency);
  // The layout's own binding: the default types, no manager, the default Ark flag.
  void InitializeWithDefaults();
  void Refresh();
  void OnCurrencyChanged(ECurrencyType type);
  void SetSlotCurrencyType(int32_t slotIndex, ECurrencyType type, bool refreshAmount,
                           CostUIComponent::ClickCallback onClickCallback = {});
  const std::vector<ECurrencyType>& GetActiveTypes() const { return _activeTypes; }
  int32_t GetAmount(ECurrencyType type) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void HandleCurrencyChanged(const CurrencyChangedEventData& message);
  // The manager of the current mode exists (logs `missingArk` / `missingWallet` when not).
  bool HasModeManager(const char* missingArk, const char* missingWallet) const;
  // Writes the name of `type`, bound to slot `index`, into the slot's label: its row's name, else
  // (no row, or a row without one) the text "currency_name_<type>"; nothing where no text names it.
  void NameSlot(size_t index, ECurrencyType type, const CurrencyDataSO* row);
};

}  // namespace game
