#pragma once
// The purchase and unlock entries that the package records keep (the newbie, clear, equipment
// and limited package records of SaveRecords.h), one struct per kind of entry. Each entry's text
// is an object of its fields under their names, in declaration order. Times are stored
// date-times (engine::DateTime::ToBinary) of the server's unscaled time.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Json.h"

namespace game {

// A bought newbie package and the days of it claimed so far.
struct NewbiePackagePurchaseData {
  std::string productId;
  int64_t purchaseUnixTime = 0;
  std::vector<int32_t> claimedDays;
  VORDAN_JSON_FIELDS(NewbiePackagePurchaseData, productId, purchaseUnixTime, claimedDays)

  NewbiePackagePurchaseData() = default;
  NewbiePackagePurchaseData(std::string id, int64_t time) : productId(std::move(id)), purchaseUnixTime(time) {}

  bool IsDayClaimed(int32_t day) const;
  void ClaimDay(int32_t day);
  bool IsAllDaysClaimed(int32_t totalDays) const;
};

// A bought stage-clear package.
struct ClearPackagePurchaseData {
  std::string productId;
  int64_t purchaseUnixTime = 0;
  VORDAN_JSON_FIELDS(ClearPackagePurchaseData, productId, purchaseUnixTime)

  ClearPackagePurchaseData() = default;
  ClearPackagePurchaseData(std::string id, int64_t time) : productId(std::move(id)), purchaseUnixTime(time) {}
};

// How often one equipment package was bought.
struct EquipmentPackagePurchaseData {
  std::string productId;
  int32_t purchaseCount = 0;
  VORDAN_JSON_FIELDS(EquipmentPackagePurchaseData, productId, purchaseCount)
};

// A limited package that unlocked, and when its popup was shown (0 for not yet).
struct LimitedPackageUnlockData {
  std::string productId;
  int64_t unlockUnixTime = 0;
  int64_t popupShownUnixTime = 0;
  VORDAN_JSON_FIELDS(LimitedPackageUnlockData, productId, unlockUnixTime, popupShownUnixTime)
};

struct LimitedPackagePurchaseData {
  std::string productId;
  int64_t purchaseUnixTime = 0;
  VORDAN_JSON_FIELDS(LimitedPackagePurchaseData, productId, purchaseUnixTime)
};

// The stage failures counted towards a limited package whose window ran out.
struct LimitedPackageExpiredFailData {
  std::string productId;
  int32_t failCount = 0;
  VORDAN_JSON_FIELDS(LimitedPackageExpiredFailData, productId, failCount)
};

}  // namespace game
