#pragma once
// One clear-package card: title (the localised name and the product id's trailing digits), the
// package label, the benefit line, the reward icons (currency icons, chip cells opening the chip description) and the purchase button in one of three
// states: bought (not usable, "purchase_completed"), locked (the stage to clear) or buyable (the
// store price). It refreshes on the manager's two events and on a locale change, and starts a
// purchase through IAPManager; the grant itself reaches the manager by the grant by product type.
// Children reached by drive scripts: "PurchaseButton", "PurchasedOverlay", "LockedOverlay".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/packages/ClearPackageRecords.h"
#include "game/meta/packages/ui/PackageRewardCells.h"

namespace game {

class ClearPackageManager;

class ClearPackageItem : public engine::Component {
 public:
  static constexpr int32_t BENEFIT = 700;
  static constexpr const char* PURCHASE_BUTTON = "PurchaseButton";
  static constexpr const char* PURCHASED_OVERLAY = "PurchasedOverlay";
  static constexpr const char* LOCKED_OVERLAY = "LockedOverlay";

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _rebateText;
  engine::Ref<engine::Text> _benefitText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Image> _purchaseButtonImage;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::GameObject> _purchasedOverlay;
  engine::Ref<engine::Transform> _rewardsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardIconTemplate;
  std::shared_ptr<const engine::GameObjectTemplate> _chipCellTemplate;
  engine::Color _purchasableColor{0.2f, 0.8f, 0.2f, 1.0f};
  engine::Color _lockedColor{1.0f, 0.2f, 0.2f, 1.0f};
  engine::Color _purchasedColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Initialize(const std::string& productId, const ClearPackageProductData& productData);
  void UpdateUI();
  void OnPurchaseButtonClicked();
  const std::string& ProductId() const { return _productId; }
  bool IsPurchasedState() const { return _isPurchased; }
  bool IsStageConditionMetState() const { return _isStageConditionMet; }
  size_t RewardIconCount() const;

  // "clear_package_name", a blank, and the run of digits ending the product id.
  static std::string GetPackageTitle(const std::string& productId);
  // "stage_clear_required" with the stage's number within its chapter (required stage - 2000).
  static std::string StageRequiredText(int32_t requiredStageId);

 protected:
  void OnDestroy() override;

 private:
  void CreateRewardIcons();
  void Unsubscribe();

  std::string _productId;
  ClearPackageProductData _productData;
  PackageRewardCells _rewardCells;
  engine::Ref<ClearPackageManager> _packageManager;
  bool _isPurchased = false;
  bool _isStageConditionMet = false;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _stateHandle = 0;
  engine::EventSubscription _localeSubscription;
};

}  // namespace game
