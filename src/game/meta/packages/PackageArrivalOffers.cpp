/*
 * Decides for the limited and equipment packages whether a popup is shown now, held back or
 * skipped. The class has no state of its own: the deferred flag sits in LimitedPackageManager and
 * the failure flag in a variable of the caller. Managers are looked up again on each call, and a
 * null result is tolerated. ShowDeferredLimitedPackagePopupAsync does not read the deferred flag,
 * so its caller has to ask GetDeferredLimitedPackagePopup first.
 */
#include "game/meta/packages/PackageArrivalOffers.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ClearPackageOffers.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

bool PackageArrivalOffers::WillShowForcedClearPackagePopup(bool eligibleClearPkgPopup, int32_t consecutiveFailCount) {
  return eligibleClearPkgPopup && consecutiveFailCount != 0 && ClearPackageOffers::HasAvailableClearPackage();
}

bool PackageArrivalOffers::GetDeferredLimitedPackagePopup() {
  const LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>();
  return limited != nullptr && limited->IsDeferredPopup();
}

void PackageArrivalOffers::SetDeferredLimitedPackagePopup(bool value) {
  if (LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>()) limited->SetDeferredPopup(value);
}

engine::Task<bool> PackageArrivalOffers::ShowNewlyUnlockedLimitedPackagePopupAsync(bool eligibleClearPkgPopup,
                                                                                   int32_t consecutiveFailCount,
                                                                                   bool clearGuideDue) {
  LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>();
  if (limited == nullptr) co_return false;
  const bool fresh = limited->HasNewlyUnlockedPackage();
  const bool held = GetDeferredLimitedPackagePopup();
  if (!fresh) {
    // Without a newly unlocked package there is nothing left to hold back, so a leftover flag is
    // cleared.
    if (held) SetDeferredLimitedPackagePopup(false);
    co_return false;
  }
  // A clear guide or a clear-package popup later in the pass holds the limited one back.
  const ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
  const bool conflict = clearGuideDue || WillShowForcedClearPackagePopup(eligibleClearPkgPopup, consecutiveFailCount) ||
                        (clear != nullptr && clear->HasNextHighTierForcedPackage());
  // A package already held stays held when eligibleClearPkgPopup is false, even with no conflict,
  // and is left to the deferred step. With held and eligibleClearPkgPopup both true and no
  // conflict, it is shown here.
  if (conflict || (held && !eligibleClearPkgPopup)) {
    if (!held) SetDeferredLimitedPackagePopup(true);
    co_return false;
  }
  // Without a UIManager this stays false and the deferred flag keeps its value.
  bool shown = false;
  try {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      SetDeferredLimitedPackagePopup(false);
      ui->ShowQueued<LimitedPackagePopup>();
      shown = true;
    }
  } catch (...) {
    RLog::LogError("[SceneManager] LimitedPackage 해금 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
    co_return false;
  }
  if (shown) co_await engine::NextFrame();
  co_return shown;
}

engine::Task<> PackageArrivalOffers::ShowDeferredLimitedPackagePopupAsync() {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) co_return;
    SetDeferredLimitedPackagePopup(false);
    ui->ShowQueued<LimitedPackagePopup>();
  } catch (...) {
    RLog::LogError("[SceneManager] 연기된 LimitedPackage 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
    co_return;
  }
  co_await engine::NextFrame();
}

engine::Task<> PackageArrivalOffers::ShowEquipmentPackagePopupAsync(bool isAfterFailure,
                                                                    bool& lastStageFailedForEquipmentPackage) {
  const bool flag = isAfterFailure || lastStageFailedForEquipmentPackage;
  // The caller's flag is read and reset before the wait, so one failure counts for one call,
  // whether or not a popup follows, and the reference is not touched after the co_await.
  lastStageFailedForEquipmentPackage = false;
  co_await ShowEquipmentPackagePopupIfEligibleAsync(flag);
}

engine::Task<> PackageArrivalOffers::ShowEquipmentPackagePopupIfEligibleAsync(bool isAfterFailure) {
  try {
    EquipmentPackageManager* equipment = FindManagerQuietly<EquipmentPackageManager>();
    if (equipment != nullptr) {
      // Activation comes first, so a package that becomes eligible in this call can pass the icon
      // test below at once.
      equipment->ActivateIfEligible();
      if (equipment->IsIconActive() && equipment->ShouldShowPopup(isAfterFailure)) {
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<EquipmentPackagePopup>();
        equipment->MarkPopupShown();
      }
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 장비 패키지 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // The step waits a frame on every path, also after a logged error or with no popup.
  co_await engine::NextFrame();
}

}  // namespace game
