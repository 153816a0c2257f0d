#pragma once
// One reward or cost tile: an item kind and an amount, drawn as the item's icon on its rarity
// frame with the amount (a plain integer) under it. A tap raises OnItemClicked and, unless the
// tile is set not to, opens the item's detail popup (the skin-box detail popup for skin boxes)
// with the type and the amount. Every layout reference may be absent; each step skips what is
// missing. Missing currency data or sprites leave the icon and frame as they were.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemDisplayComponent : public engine::Component {
 public:
  using CurrencyDataPtr = std::shared_ptr<const CurrencyDataSO>;

  // ---- layout ----
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<engine::GameObject> _doubleRewardOverlay;
  engine::Ref<engine::Image> _itemRarityBackground;
  bool _showDetailPopupOnClick = true;
  bool _showCountText = true;
  float _doubleIconPopUpScale = 1.2f;
  float _doubleIconPopUpDuration = 0.18f;
  float _doubleIconReturnDuration = 0.12f;

  // Raised by an accepted tap / whenever the detail popup is about to open: (type, amount).
  engine::Event<ECurrencyType, int32_t> OnItemClicked;
  engine::Event<ECurrencyType, int32_t> OnItemDetailRequested;

  void SetupItem(ECurrencyType type, int32_t amount, CurrencyDataPtr currencyData);
  // The currency data comes from the currency manager.
  void SetupItem(ECurrencyType type, int32_t amount);
  // The currency manager's row of the type; none without the manager or the row.
  static CurrencyDataPtr LoadCurrencyData(ECurrencyType type);

  void UpdateUI();
  void UpdateAmount(int32_t newAmount);
  // Animated from previousAmount (the amount shown now when none) unless animate is false or
  // the tile has no amount text.
  void UpdateAmount(int32_t newAmount, bool animate, std::optional<int32_t> previousAmount = std::nullopt);
  void UpdateAmountAnimated(int32_t newAmount, int32_t previousAmount);

  ECurrencyType GetCurrencyType() const { return _currencyType; }
  int32_t GetAmount() const { return _amount; }
  const CurrencyDataPtr& GetCurrencyData() const { return _currencyData; }
  bool IsInteractable() const { return _isInteractable; }

  void SetInteractable(bool interactable);
  void SetShowDetailPopup(bool show) { _showDetailPopupOnClick = show; }
  void SetShowCountText(bool show);
  void SetDoubleRewardDisplay(bool show);

  void ShowDetailPopup() { ShowItemDetailPopup(_currencyType); }
  void ShowItemDetailPopup(ECurrencyType type);

  // Shows the double-reward badge and bounces it once on unscaled time; completes at once
  // without a badge.
  engine::Task<> PlayDoubleIconBounceAsync();

  // The tap handling of the tile's button (public so layouts and tests can drive it).
  void OnItemButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DrawIcon();
  void DrawAmount();

  ECurrencyType _currencyType = ECurrencyType::None;
  int32_t _amount = 0;
  CurrencyDataPtr _currencyData;
  bool _isInteractable = true;
};

}  // namespace game
