#pragma once
// The three day elements (days 1 to 3) of one newbie package; a day without rows is hidden. Later
// days have no element but are still claimed by the screen's claim-all.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/packages/NewbiePackageRecords.h"

namespace game {

class NewbiePackageDayReward;

class NewbiePackageItem : public engine::Component {
 public:
  engine::Ref<NewbiePackageDayReward> _day1Reward;
  engine::Ref<NewbiePackageDayReward> _day2Reward;
  engine::Ref<NewbiePackageDayReward> _day3Reward;

  void Initialize(const std::string& productId, const NewbiePackageProductData& productData);
  void UpdateUI();

 private:
  std::string _productId;
  NewbiePackageProductData _productData;
};

}  // namespace game
