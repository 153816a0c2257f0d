#pragma once
// The clear-package steps of the lobby's arrival offer pass: the newly unlocked packages (all
// packages shown, every newly unlocked one marked), the next forced high-tier package (that
// package alone, marked), and the defeat-streak package, behind a gate: the first counted defeat
// of the process passes, later ones pass with a 0.3 chance per pass once the streak holds two or
// more (drawn from the injected seeded source, the engine's shared generator by default). At most
// one clear-package popup is requested per pass; the caller stops at the first step that shows.
// The pass keeps the streak (eligibility and count) and hands it in. Main thread only.

#include <cstdint>

#include "engine/tasks/Task.h"
#include "engine/util/Random.h"

namespace game {

class ClearPackageOffers {
 public:
  static constexpr float STREAK_POPUP_CHANCE = 0.3f;

  static engine::Task<bool> ShowNewlyUnlockedClearPackagePopupAsync();
  static engine::Task<bool> ShowSequentialHighTierClearPackagePopupAsync();
  static bool ShowForcedClearPackagePopupIfEligible(bool& eligibleClearPkgPopup, int32_t& consecutiveFailCount);
  // Consumes the streak when it passes.
  static bool TryPassClearPackagePopupGate(bool& eligibleClearPkgPopup, int32_t& consecutiveFailCount);
  // Some package is not bought and its stage is cleared.
  static bool HasAvailableClearPackage();

  static void UseRandom(engine::Random* random) { _random = random; }
  static void ResetForTests() {
    _hasShownFirstFailPopup = false;
    _random = nullptr;
  }

 private:
  static inline bool _hasShownFirstFailPopup = false;
  static inline engine::Random* _random = nullptr;
};

}  // namespace game
