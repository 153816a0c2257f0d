#pragma once
// What one burger-pyramid spin (or the global guarantee) came to, from the manager's rules to the
// screens. A refused or failed spin has Success false and one of the reason texts below; the
// screens turn a reason into a toast. Everything else mirrors the drawn table row.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/data/events/EventTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct BurgerPyramidSpinResult {
  using RewardMap = std::map<ECurrencyType, int32_t>;

  // Refusals before anything is spent or counted.
  static constexpr const char* REASON_EVENT_INACTIVE = "event_inactive";
  static constexpr const char* REASON_SEASON_CLEARED = "season_cleared";
  static constexpr const char* REASON_AWAITING_CLAIM = "awaiting_claim";
  static constexpr const char* REASON_INSUFFICIENT_TICKETS = "insufficient_tickets";
  static constexpr const char* REASON_FLOOR5_NO_ITEM = "floor5_no_item";
  static constexpr const char* REASON_NO_ITEMS_FOR_FLOOR = "no_items_for_floor";
  // The record could not be loaded: nothing is played on a record that would never be written.
  static constexpr const char* REASON_RECORD_UNAVAILABLE = "record_unavailable";
  // The global guarantee found no floor-5 row (the guarantee itself still applies).
  static constexpr const char* REASON_GLOBAL_PITY_NO_ITEMS = "global_pity_no_items";

  bool Success = false;
  std::string ErrorReason;
  bool IsTarget = false;      // the drawn row is a target row (floors 1-4: the floor advances)
  bool IsTargetItem = false;  // the drawn row is a skin-selection box (same as IsSkinBox)
  bool IsSkinBox = false;
  bool IsAnnounce = false;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  int32_t RewardBoxId = 0;
  std::string SkinBoxName;
  std::shared_ptr<const BurgerPyramidTableSO> Item;
  // What the global guarantee granted (the floor's target reward), else none.
  std::optional<RewardMap> TargetItemObtained;
  // What a kit or box reward opened into, else none.
  std::optional<RewardMap> ObtainedRewards;

  static BurgerPyramidSpinResult Failed(std::string reason) {
    BurgerPyramidSpinResult result;
    result.ErrorReason = std::move(reason);
    return result;
  }
  static BurgerPyramidSpinResult FromItem(const std::shared_ptr<const BurgerPyramidTableSO>& row) {
    BurgerPyramidSpinResult result;
    if (!row) return Failed(REASON_NO_ITEMS_FOR_FLOOR);
    result.Success = true;
    result.IsTarget = row->isTarget;
    result.IsTargetItem = row->isSkinBox;
    result.IsSkinBox = row->isSkinBox;
    result.IsAnnounce = row->isAnnounce;
    result.RewardType = row->rewardType;
    result.RewardAmount = row->rewardAmount;
    result.RewardBoxId = row->rewardBoxId;
    result.SkinBoxName = row->skinBoxName;
    result.Item = row;
    return result;
  }
};

}  // namespace game
