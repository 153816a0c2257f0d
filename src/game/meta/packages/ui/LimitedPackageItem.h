#pragma once
// The limited package card: the rewards (currency icons, chip cells opening the chip description),
// the benefit label, the remaining time ("limited_time_countdown", ticking every second of game
// time; when it runs out the card runs the manager's expiry clean-up) and the purchase button
// (the store price while purchasable, "expired" otherwise). It refreshes on the manager's purchase
// and state events and on a locale change; its own product's purchase closes the popup.
// Children reached by drive scripts: "PurchaseButton", "CountdownText".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/packages/LimitedPackageRecords.h"
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/meta/packages/ui/PackageRewardCells.h"

namespace game {

class LimitedPackageManager;

class LimitedPackageItem : public engine::Component {
 public:
  static constexpr int32_t BENEFIT = 700;

  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Text> _benefitText;
  engine::Ref<engine::Transform> _rewardsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardIconTemplate;
  std::shared_ptr<const engine::GameObjectTemplate> _chipCellTemplate;

  void Initialize(const std::string& productId, const LimitedPackageProductData* productData);
  void UpdateProduct(const std::string& productId, const LimitedPackageProductData* productData);
  void UpdateUI();
  void OnPurchaseButtonClicked();
  const std::string& ProductId() const { return _productId; }
  size_t RewardIconCount() const;

 protected:
  void OnDestroy() override;

 private:
  void CreateRewardIcons();
  void RefreshCountdownText();
  void StartCountdown();
  void Unsubscribe();

  std::string _productId;
  // The countdown's time text, written anew each second into the same buffer.
  std::string _timeStringBuilder = PackageCountdown::NewTimeTextBuilder();
  LimitedPackageProductData _productData;
  engine::Ref<LimitedPackageManager> _packageManager;
  PackageRewardCells _rewardCells;
  PackageCountdown _countdown;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _stateHandle = 0;
  engine::EventSubscription _localeSubscription;
};

}  // namespace game
