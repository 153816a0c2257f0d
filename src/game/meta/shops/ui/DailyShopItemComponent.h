#pragma once
// One row of the daily shop popup: picture, name, amount, price (or "무료"), the daily-limit line
// ("매일 한정 구매: {0}/{1}"), the sold-out and free overlays, the buy and detail buttons and the
// red dot "Lobby.Shop.Daily.Item_{id}". A tap pays (or watches the ad "shop_purchase_gold_ad"
// first: the reward comes only from a watched ad) and locks the button until the reward popup
// closes; the row then raises OnItemPurchased. Elements: "PurchaseButton", "LimitText".

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/data/meta/ShopDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class DailyShopManager;
class RedDotComponent;

class DailyShopItemComponent : public engine::Component {
 public:
  static constexpr const char* AD_PLACEMENT = "shop_purchase_gold_ad";
  static constexpr int32_t LIMIT_TOAST_ID = 11;
  // The row's own texts are fixed Korean texts in every language; only the screen's texts come
  // from the string table.
  static constexpr const char* TEXT_PROCESSING = "처리중...";
  static constexpr const char* TEXT_FREE = "무료";
  static constexpr const char* TEXT_UNAVAILABLE = "구매불가";
  static constexpr const char* TEXT_LIMIT = "매일 한정 구매: {0}/{1}";
  static constexpr const char* TEXT_SOLD_OUT = "구매완료";
  static constexpr engine::Color PRICE_SHORT_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

  engine::Ref<engine::Image> _itemIconImage;
  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<engine::Image> _costIconImage;
  engine::Ref<engine::Text> _purchaseLimitText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Image> _purchaseButtonImage;
  engine::Ref<engine::Button> _itemDetailButton;
  engine::Ref<engine::GameObject> _soldOutOverlay;
  engine::Ref<engine::GameObject> _freeItemOverlay1;
  engine::Ref<engine::GameObject> _freeItemOverlay2;
  engine::Ref<engine::Text> _soldOutText;
  engine::Ref<engine::Transform> _purchaseEffectTransform;
  engine::Ref<RedDotComponent> _redDotComponent;
  bool _autoCreateRedDot = true;

  engine::Event<int32_t> OnItemPurchased;

  int32_t ItemID() const { return _itemData ? _itemData->itemID : 0; }
  bool IsProcessingPurchase() const { return _isProcessingPurchase; }
  void SetupItem(std::shared_ptr<const DailyShopDataSO> itemData, DailyShopManager* shopManager);
  void UpdateItemState();
  void OnPurchaseButtonClicked();
  void OnItemDetailButtonClicked();
  // The ad path as if the ad had been watched (or not).
  void ProcessAdWatchCompleted(bool success);
  std::string RedDotNodeID() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupRedDotSystem();
  void UpdateItemDisplay();
  bool LimitReached() const;
  void ProcessNormalPurchase();
  void OnPurchaseCompleted();
  void PlayPurchaseAnimation();

  std::shared_ptr<const DailyShopDataSO> _itemData;
  DailyShopManager* _shopManager = nullptr;  // a process-long service
  bool _canPurchase = false;
  bool _isProcessingPurchase = false;
  engine::Color _normalButtonColor = engine::Color::White();
  engine::Color _disabledButtonColor{1.0f, 1.0f, 1.0f, 0.5f};
  engine::SequencePtr _purchaseSequence;
};

}  // namespace game
