#pragma once
// One currency slot: an icon and a number, either a balance or a price set against the balance
// (the owned part red when short). A tap on the slot runs its callback when one is set; else
// stamina opens the stamina purchase, gems the gem shop and any other currency its item detail
// with the amount owned (the Ark's own balance for the Ark currencies).
//
// Two number forms: Format (the currency bar's, through SetAmount) starts "K" at 10,000; the
// balance and price texts use TextUtility::FormatCurrency, which starts it at 1,000.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/widgets/ServiceHandle.h"

namespace engine {
class GameObject;
}

namespace game {

struct CurrencyDataSO;
class CurrencyManager;
class UIManager;

class CostUIComponent : public engine::Component {
 public:
  using ClickCallback = std::function<void(ECurrencyType)>;
  static constexpr const char* COLOR_ENOUGH = "#00FF00";
  static constexpr const char* COLOR_SHORT = "#FF0000";

  // ---- layout ----
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Button> _currencyButton;
  engine::Ref<engine::Image> _backgroundImage;  // optional rarity frame
  engine::Ref<engine::GameObject> _plusIcon;    // optional

  ECurrencyType _type = ECurrencyType::None;
  ClickCallback _onClickCallback;
  ServiceHandle<CurrencyManager> _currencyManager;
  engine::Ref<UIManager> _uiManager;

  // A price slot: "<color=…>owned</color> / cost". Nothing without the row.
  void InitializeCost(const CurrencyDataSO* currencyData, int32_t cost, int32_t currency, bool onBG = false,
                      ClickCallback onClickCallback = {});
  void UpdateCost(int32_t cost, int32_t owned);
  // A balance slot. Nothing without the row.
  void InitializeCurrency(const CurrencyDataSO* currencyData, int32_t currency, bool onBG = false,
                          ClickCallback onClickCallback = {});
  // A balance slot of `type`, with or without its row: a type the table lacks still binds and
  // shows the icon its name gives.
  void InitializeCurrency(ECurrencyType type, const CurrencyDataSO* currencyData, int32_t currency,
                          ClickCallback onClickCallback = {});
  void UpdateCurrency(int32_t amount);
  // Binds the type and its icon; the callback stays. Nothing without the row.
  void SetCurrencyType(const CurrencyDataSO* currencyData);
  // Binds `type` and its icon, the row's when there is one, else the one its name gives.
  void SetCurrencyType(ECurrencyType type, const CurrencyDataSO* currencyData);
  void SetAmount(int64_t amount);
  static std::string Format(int64_t value);
  // Where a tap on a currency leads: stamina to the stamina purchase, gems to the gem shop, any
  // other currency to its item detail with `owned`. Nothing without a screen manager.
  static void OpenCurrencySource(ECurrencyType type, int32_t owned);
  // A slot that shows text alone: shown, no icon, no callback.
  void Initialize();
  void UpdateIcon(const std::string& costIconPath);
  void UpdateDismantleItem(int32_t current, int32_t all);
  void UpdateCurrencyWithString(const std::string& desc, int32_t cost);
  void Show();
  void Hide();
  bool IsActive() const;

  void HandleCurrencyButtonClicked();
  // The amount a tap shows in the item detail: the Ark's own balance for the Ark currencies
  // (while the Ark manager exists), else the wallet's; 0 without either.
  int32_t GetOwnedAmount(ECurrencyType type) const;
  ECurrencyType GetCurrencyType() const { return _type; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCurrencyButtonClicked();
  void BindRow(ECurrencyType type, const CurrencyDataSO* currencyData, bool onBG);
  void UpdatePlusIcon();
  void SetText(const std::string& text);
};

}  // namespace game
