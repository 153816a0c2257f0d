#pragma once
// The limited package records: the product built from the rows of one id of the table
// "JsonFiles/LimitedPackage" (the first row gives the unlock fields); the operations over the
// record "limitedpackage" (LimitedPackageSaveData, SaveRecords.h) with their look-up caches are
// defined in LimitedPackageRecords.cpp. The record's three kinds of entries are in
// PackageSaveEntries.h. Times are stored date-times (DateTime::ToBinary) of the server's unscaled
// time. None of the operations saves: saving is LimitedPackageManager's.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/save/SaveRecords.h"

namespace game {

struct LimitedPackageJsonData {
  std::vector<LimitedPackageData> datas;
  VORDAN_JSON_FIELDS(LimitedPackageJsonData, datas)
};

struct LimitedPackageProductData {
  std::string productId;
  ELimitedPackageUnlockType unlockType = ELimitedPackageUnlockType::None;
  int32_t unlockStage = 0;
  int32_t unlockConditionValue = 0;
  int32_t availableDurationHours = 0;
  std::vector<LimitedPackageData> rewards;

  LimitedPackageProductData() = default;
  LimitedPackageProductData(std::string id, ELimitedPackageUnlockType type, int32_t stage, int32_t condition,
                            int32_t hours)
      : productId(std::move(id)), unlockType(type), unlockStage(stage), unlockConditionValue(condition),
        availableDurationHours(hours) {}
};


}  // namespace game
