#pragma once
// What a detailed free-reward claim answers: whether the reward was granted, why not, and whether
// the claim button now shows its "claimed" overlay (every answer of a claim does). The free-reward
// service builds one of the four outcomes below; the claim button and the plain claim read it.

#include <string>

#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/packages/EFreeRewardId.h"

namespace game {

class FreeRewardClaimResult {
 public:
  bool success = false;
  std::string message;
  bool overlayActive = false;
  std::string errorCode;  // empty on success
  EFreeRewardId rewardId = EFreeRewardId::None;
  EFreeRewardRule rule = EFreeRewardRule::PermanentOneTime;  // until the definition is found

  static constexpr const char* NOT_FOUND = "NotFound";
  static constexpr const char* PREREQUISITE_NOT_MET = "PrerequisiteNotMet";
  static constexpr const char* NOT_CLAIMABLE = "NotClaimable";
  static constexpr const char* NOT_CLAIMABLE_TEXT_KEY = "free_reward_not_claimable";

  // No definition for the id: "정의되지 않은 보상 ID: <id's name>".
  static FreeRewardClaimResult NotFound(EFreeRewardId rewardId);
  // The first-purchase benefit before any store purchase.
  static FreeRewardClaimResult PrerequisiteNotMet(EFreeRewardId rewardId, EFreeRewardRule rule);
  // The reward may not be claimed now (the localised "free_reward_not_claimable").
  static FreeRewardClaimResult NotClaimable(EFreeRewardId rewardId, EFreeRewardRule rule);
  // Granted and stored.
  static FreeRewardClaimResult Granted(EFreeRewardId rewardId, EFreeRewardRule rule);
};

}  // namespace game
