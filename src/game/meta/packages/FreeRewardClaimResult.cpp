/*
 * Builds the outcomes of a claim as plain values through one local helper, so that the factories
 * differ only in the id, rule, success flag, code and text they pass. Nothing here grants, saves
 * or logs: the caller picks an outcome to match what it has already done.
 */
#include "game/meta/packages/FreeRewardClaimResult.h"

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {

FreeRewardClaimResult MakeFreeRewardClaim(EFreeRewardId rewardId, EFreeRewardRule rule, bool success,
                                          std::string errorCode, std::string message) {
  FreeRewardClaimResult result;
  result.success = success;
  result.message = std::move(message);
  // Set for refusals as well as for a grant, so a reader must go by success to tell them apart.
  result.overlayActive = true;
  result.errorCode = std::move(errorCode);
  result.rewardId = rewardId;
  result.rule = rule;
  return result;
}

}  // namespace

FreeRewardClaimResult FreeRewardClaimResult::NotFound(EFreeRewardId rewardId) {
  // With no definition there is no rule to report, so this passes the same value the field starts
  // with.
  return MakeFreeRewardClaim(rewardId, EFreeRewardRule::PermanentOneTime, false, NOT_FOUND,
                             engine::Format("정의되지 않은 보상 ID: {0}", engine::EnumToString(rewardId)));
}

FreeRewardClaimResult FreeRewardClaimResult::PrerequisiteNotMet(EFreeRewardId rewardId, EFreeRewardRule rule) {
  return MakeFreeRewardClaim(rewardId, rule, false, PREREQUISITE_NOT_MET, "최초 결제 이력이 없습니다.");
}

FreeRewardClaimResult FreeRewardClaimResult::NotClaimable(EFreeRewardId rewardId, EFreeRewardRule rule) {
  return MakeFreeRewardClaim(rewardId, rule, false, NOT_CLAIMABLE,
                             LocalizationManager::GetLocalizedText(NOT_CLAIMABLE_TEXT_KEY));
}

FreeRewardClaimResult FreeRewardClaimResult::Granted(EFreeRewardId rewardId, EFreeRewardRule rule) {
  return MakeFreeRewardClaim(rewardId, rule, true, std::string(), "보상을 획득했습니다.");
}

}  // namespace game
