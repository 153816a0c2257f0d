#pragma once
// The membership service, so far only what the wallet, the battle HUD, the card screens and the
// result screen ask of it (not in the manager table yet): membership days credited by code, the
// stamina limit bonus of the active memberships, the two speed perks (the triple-speed perk implies
// the speed unlock), whether ads are removed (in general, and in Ark battles) and the pass tier the
// result screen reports (0 until the memberships themselves are built).

#include <cstdint>
#include <map>

#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class MembershipManager : public BaseService {
 public:
  // Adds the days to the membership of that code; false for a non-positive count.
  bool ActivateMembershipByDays(ECurrencyType membershipType, int32_t days) {
    if (days <= 0) return false;
    _activatedDays[membershipType] += days;
    return true;
  }
  int32_t ActivatedDays(ECurrencyType membershipType) const {
    const auto it = _activatedDays.find(membershipType);
    return it == _activatedDays.end() ? 0 : it->second;
  }
  int32_t GetAppliedPassType() const { return _appliedPassType; }
  void SetAppliedPassType(int32_t passType) { _appliedPassType = passType; }
  int32_t GetTotalStaminaLimitIncrease() const { return _staminaLimitIncrease; }
  void SetTotalStaminaLimitIncrease(int32_t increase) { _staminaLimitIncrease = increase; }
  bool HasAdRemoval() const { return _hasAdRemoval; }
  bool IsArkAdRemovalActive() const { return _isArkAdRemovalActive; }
  void SetAdRemoval(bool hasAdRemoval, bool isArkAdRemovalActive) {
    _hasAdRemoval = hasAdRemoval;
    _isArkAdRemovalActive = isArkAdRemovalActive;
  }

  // Some active membership unlocks the battle speeds; a permanent one also the triple speed.
  bool HasSpeedUnlock() const { return _hasSpeedUnlock || _hasTripleSpeedUnlock; }
  bool HasTripleSpeedUnlock() const { return _hasTripleSpeedUnlock; }
  void SetSpeedUnlocks(bool speedUnlock, bool tripleSpeedUnlock) {
    _hasSpeedUnlock = speedUnlock;
    _hasTripleSpeedUnlock = tripleSpeedUnlock;
  }

  // A membership's daily reward waits to be claimed (the lobby lights its badge).
  bool HasClaimableDailyReward() const { return _hasClaimableDailyReward; }
  void SetHasClaimableDailyReward(bool value) { _hasClaimableDailyReward = value; }

 private:
  std::map<ECurrencyType, int32_t> _activatedDays;
  bool _hasClaimableDailyReward = false;
  int32_t _staminaLimitIncrease = 0;
  bool _hasSpeedUnlock = false;
  bool _hasTripleSpeedUnlock = false;
  bool _hasAdRemoval = false;
  bool _isArkAdRemovalActive = false;
  int32_t _appliedPassType = 0;
};

}  // namespace game
