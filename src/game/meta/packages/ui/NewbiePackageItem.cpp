/*
 * Keeps a copy of one package's product data and deals its reward rows out to the three day
 * elements.
 */
#include "game/meta/packages/ui/NewbiePackageItem.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageDayReward.h"

namespace game {

void NewbiePackageItem::Initialize(const std::string& productId, const NewbiePackageProductData& productData) {
  _productId = productId;
  _productData = productData;
  UpdateUI();
}

void NewbiePackageItem::UpdateUI() {
  NewbiePackageManager* manager = FindManagerQuietly<NewbiePackageManager>();
  NewbiePackageDayReward* days[] = {_day1Reward.Get(), _day2Reward.Get(), _day3Reward.Get()};
  // Day n sits at index n - 1, so day 3 reads days[2]; an unset element is skipped and the other
  // days still draw.
  for (int32_t day = 1; day <= 3; ++day) {
    NewbiePackageDayReward* element = days[day - 1];
    if (element == nullptr) continue;
    std::vector<NewbiePackageRewardData> rows = _productData.GetRewardsForDay(day);
    element->gameObject()->SetActive(!rows.empty());
    // The rows are moved away here, so the emptiness test has to come first.
    if (!rows.empty()) element->Initialize(_productId, day, std::move(rows), manager);
  }
}

}  // namespace game
