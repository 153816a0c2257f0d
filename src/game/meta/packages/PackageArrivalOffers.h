#pragma once
// The limited and equipment steps of the lobby's arrival offer pass. A newly unlocked limited
// package is held back (the saved deferred flag of LimitedPackageManager) while a clear-package
// popup or the clear guide is expected later in the pass, and is then shown by the pass's last step or on a later
// arrival. Every popup of the pass goes through the popup queue, so it waits behind the popups
// already in front (the patrol screen queued by the lobby's set-up, the start-up offer) and one
// popup stands in front at a time; only a screen that asks for the equipment offer over itself
// (the lucky dungeon lobby) has it opened at once. The pass owns the defeat streak and the
// equipment failure flag and hands them in. Main thread only; each step catches and logs its own
// errors.

#include <cstdint>

#include "engine/tasks/Task.h"

namespace game {

class PackageArrivalOffers {
 public:
  // True when the limited popup was queued. `clearGuideDue`: the pass will show the clear guide,
  // which conflicts like a clear-package popup.
  static engine::Task<bool> ShowNewlyUnlockedLimitedPackagePopupAsync(bool eligibleClearPkgPopup,
                                                                      int32_t consecutiveFailCount, bool clearGuideDue);
  static engine::Task<> ShowDeferredLimitedPackagePopupAsync();
  static bool GetDeferredLimitedPackagePopup();
  static void SetDeferredLimitedPackagePopup(bool value);
  // Consumes the failure flag.
  static engine::Task<> ShowEquipmentPackagePopupAsync(bool isAfterFailure, bool& lastStageFailedForEquipmentPackage);
  // Opens the popup at once over whatever is open, and marks it shown for the window.
  static engine::Task<> ShowEquipmentPackagePopupIfEligibleAsync(bool isAfterFailure);
  // A forced clear package is expected (streak and an available package; no draw, nothing consumed).
  static bool WillShowForcedClearPackagePopup(bool eligibleClearPkgPopup, int32_t consecutiveFailCount);
};

}  // namespace game
