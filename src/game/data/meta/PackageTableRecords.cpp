/*
 * Registers the JSON loaders of the package, pass, membership, gacha and free-reward assets, and
 * answers queries on their records. The membership queries accept null as "no record", and the
 * free-reward lookups return pointers into the catalogue's own vector, valid only while it is
 * unchanged.
 */
#include "game/data/meta/PackageTableRecords.h"

#include "game/core/messages/EFreeRewardIdExtensions.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void GemPackageSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<GemPackageSO, GemPackageData>(); }
void DailyBattlePassSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DailyBattlePassSO, BattlePassLevelData>(); }
void LevelBattlePassSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<LevelBattlePassSO, LevelBattlePassData>(); }
void MembershipDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MembershipDataSO, MembershipData>(); }
void GachaConfigDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<GachaConfigDataSO, GachaConfigData>(); }
void FreeRewardSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<FreeRewardSO, FreeRewardData>(); }

ELimitedPackageUnlockType LimitedPackageDataExtensions::GetUnlockType(const LimitedPackageData& row) {
  // A code outside the enumeration, such as 9, reads as None.
  return TableParsing::ValidOr(row.unlockType, ELimitedPackageUnlockType::None);
}

bool MembershipDataSOParser::IsPermanent(const MembershipData* membership) {
  // The limit itself is excluded: 36499 days is not permanent, 36500 is.
  return membership != nullptr && membership->durationDays > MembershipDataSO::PERMANENT_AFTER_DAYS;
}

bool MembershipDataSOParser::HasTripleSpeedUnlock(const MembershipData* membership) {
  // The flag alone is not enough: a 30-day membership with unlockSpeed set still gives false.
  return IsPermanent(membership) && membership->unlockSpeed;
}

int32_t MembershipDataSOParser::GetLinkedTimeLimitedIndex(const MembershipData* membership) {
  return membership ? membership->linkedTimeLimitedIndex : 0;
}

std::string MembershipDataSOParser::GetDiscountProductId(const MembershipData* membership) {
  return membership ? membership->discountProductId : std::string();
}

const FreeRewardDefinition* FreeRewardSO::GetById(EFreeRewardId rewardId) const {
  // None is also the default rewardId, so without this check a definition with no id set would
  // match.
  if (rewardId == EFreeRewardId::None) return nullptr;
  for (const FreeRewardDefinition& reward : rewards) {
    if (reward.rewardId == rewardId) return &reward;
  }
  return nullptr;
}

const FreeRewardDefinition* FreeRewardSO::GetById(std::string_view textId) const {
  if (textId.empty() || rewards.empty()) return nullptr;
  const EFreeRewardId mapped = EFreeRewardIdExtensions::Parse(textId);
  if (mapped != EFreeRewardId::None) {
    // A known id that the catalogue lacks does not end the search; the text may still match a
    // legacyId below.
    if (const FreeRewardDefinition* found = GetById(mapped)) return found;
  }
  for (const FreeRewardDefinition& reward : rewards) {
    // An empty legacyId cannot match, since an empty textId has already returned.
    if (reward.legacyId == textId) return &reward;
  }
  return nullptr;
}

}  // namespace game
