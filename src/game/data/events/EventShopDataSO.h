#pragma once
// The event shops ("EventShopData"): text row `EventShopDataJsonData`, runtime record
// `EventShopDataSO` (made by EventShopDataSOParser). A new text row holds -1 in its reward and
// cost currency, so a row without these keys reads None.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EProductType.h"
#include "game/meta/shops/EShopCycleType.h"

namespace game {

struct EventShopDataJsonData {
  int32_t itemID = 0;
  int32_t order = 0;
  int32_t eventType = 0;
  std::string itemName;
  int32_t productType = 0;
  int32_t rewardCurrencyType = -1;
  int32_t rewardAmount = 0;
  int32_t rewardBoxId = 0;  // the selection box sold when productType is SelectionBox
  int32_t costType = -1;
  int32_t costAmount = 0;
  int32_t purchaseLimit = 0;
  int32_t shopCycleType = 0;
  bool isActive = false;
  bool isFree = false;
  bool isAd = false;
  VORDAN_JSON_FIELDS(EventShopDataJsonData, itemID, order, eventType, itemName, productType, rewardCurrencyType,
                     rewardAmount, rewardBoxId, costType, costAmount, purchaseLimit, shopCycleType, isActive, isFree,
                     isAd)
};

struct EventShopDataListWrapper {
  std::vector<EventShopDataJsonData> datas;
  VORDAN_JSON_FIELDS(EventShopDataListWrapper, datas)
};

struct EventShopDataSO : engine::DataAsset {
  int32_t itemID = 0;
  int32_t order = 0;
  EEventType eventType = EEventType::FindGoldenZergling;
  std::string itemName;
  EProductType productType = EProductType::Currency;
  ECurrencyType rewardCurrencyType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  int32_t rewardBoxId = 0;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costAmount = 0;
  int32_t purchaseLimit = 0;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
  bool isActive = false;
  bool isFree = false;
  bool isAd = false;
};

}  // namespace game
