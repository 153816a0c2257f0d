/*
 * Decides when a clear-package popup is queued, looking up the managers afresh in each step and
 * treating a missing one as nothing to show. The two async steps decide from the manager's record
 * and mark what they queued, while the defeat step decides from the caller's streak and two
 * process-wide statics, the first-defeat flag and the random source. Each showing step catches and
 * logs exceptions raised while deciding or queuing, and then reports that nothing was shown.
 */
#include "game/meta/packages/ClearPackageOffers.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

engine::Task<bool> ClearPackageOffers::ShowNewlyUnlockedClearPackagePopupAsync() {
  bool shown = false;
  try {
    ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (clear != nullptr && ui != nullptr && clear->HasNewlyUnlockedPackage()) {
      // Queued first and marked second: if queuing throws, the packages stay unmarked and can be
      // offered again.
      ui->ShowQueued<ClearPackagePopup>();
      clear->MarkAllNewlyUnlockedPopupsShown();
      shown = true;
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 새로 해금된 ClearPackage 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // A step that queued nothing finishes without waiting a frame.
  if (shown) co_await engine::NextFrame();
  co_return shown;
}

engine::Task<bool> ClearPackageOffers::ShowSequentialHighTierClearPackagePopupAsync() {
  bool shown = false;
  try {
    ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
    UIManager* ui = FindManagerQuietly<UIManager>();
    const std::optional<std::string> productId = clear != nullptr ? clear->GetNextHighTierForcedProductId() : std::nullopt;
    if (productId && ui != nullptr) {
      ui->ShowQueued<ClearPackagePopup>(UIParams{*productId});
      // The mark makes the next call move on, so several eligible packages come up one per call,
      // lowest required stage first.
      clear->MarkHighTierForcedPopupShown(*productId);
      shown = true;
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 조건3 고티어 ClearPackage 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (shown) co_await engine::NextFrame();
  co_return shown;
}

bool ClearPackageOffers::HasAvailableClearPackage() {
  const ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
  if (clear == nullptr) return false;
  for (const std::string& id : clear->GetAllProductIds())
    if (!clear->IsPurchased(id) && clear->IsStageConditionMet(id)) return true;
  return false;
}

bool ClearPackageOffers::TryPassClearPackagePopupGate(bool& eligibleClearPkgPopup, int32_t& consecutiveFailCount) {
  if (!eligibleClearPkgPopup || consecutiveFailCount == 0) return false;
  if (!_hasShownFirstFailPopup) {
    _hasShownFirstFailPopup = true;
    eligibleClearPkgPopup = false;
    return true;
  }
  if (consecutiveFailCount < 2) return false;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // With a count of 2, a draw of 0.25 passes and resets the count to 0; a draw of 0.3 fails and
  // leaves the streak as it was for the next pass.
  if (random.Range(0.0f, 1.0f) >= STREAK_POPUP_CHANCE) return false;
  eligibleClearPkgPopup = false;
  consecutiveFailCount = 0;
  return true;
}

bool ClearPackageOffers::ShowForcedClearPackagePopupIfEligible(bool& eligibleClearPkgPopup, int32_t& consecutiveFailCount) {
  try {
    if (!TryPassClearPackagePopupGate(eligibleClearPkgPopup, consecutiveFailCount)) return false;
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr || FindManagerQuietly<ClearPackageManager>() == nullptr || !HasAvailableClearPackage()) return false;
    ui->ShowQueued<ClearPackagePopup>();
    return true;
  } catch (...) {
    RLog::LogError("[SceneManager] 강제 ClearPackage 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
    return false;
  }
}

}  // namespace game
