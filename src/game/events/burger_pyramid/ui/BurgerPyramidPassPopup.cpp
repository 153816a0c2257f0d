/*
 * Feeds the shared pass popup with the burger pyramid's pass. A single port object implements the
 * track interface and forwards its calls to the pass service that the manager holds at that
 * moment, so the popup never keeps a service pointer of its own. Track() hands the port out only
 * while a service exists, whereas the readiness and season checks ask the managers directly. A
 * call made after the service is gone gets a harmless answer such as an empty list, zero or false.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidPassPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/schedule/EventScheduleManager.h"

namespace game {

namespace {

// The lookup can fail at two points, no manager or a manager without a pass service, and both come
// back as null, so callers need one test only.
BurgerPyramidPassService* BurgerPassNow() {
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  return manager != nullptr ? manager->PassService() : nullptr;
}

// The popup's view of the manager's pass service, looked up at every call (the service is made
// by the season preparation and may be replaced); without one it answers as an empty pass.
class BurgerPyramidPassPort final : public IEventPassTrack {
 public:
  const std::vector<EventPass::Row>& GetPassData() const override {
    // The function returns a reference, so the empty list must outlive the call; a local vector
    // would leave the caller with a dangling one.
    static const std::vector<EventPass::Row> none;
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->GetPassData() : none;
  }
  EventPassProgress GetProgress() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    if (pass == nullptr) return {};
    const BurgerPyramidPassProgress progress = pass->GetProgress();
    // The values are filled in by position, so their order has to follow the fields of
    // EventPassProgress.
    return {progress.CurrentXP, progress.CurrentLevel, progress.PremiumUnlocked};
  }
  int32_t GetMaxLevel() const override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->GetMaxLevel() : 0;
  }
  int32_t GetRequiredXPForLevel(int32_t level) const override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->GetRequiredXPForLevel(level) : 0;
  }
  bool CanClaimReward(int32_t level, bool isPremium) override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->CanClaimReward(level, isPremium);
  }
  bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) override {
    // Both flags are reset before the lookup, so a caller that ignores a false return still reads
    // "not claimed" instead of whatever its variables held.
    freeClaimed = premiumClaimed = false;
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->TryGetClaimState(level, freeClaimed, premiumClaimed);
  }
  bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) override {
    // Emptied first so that rewards left in the caller's map from an earlier claim cannot show up
    // as the result of a claim that found no service.
    rewards.clear();
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->TryClaimReward(level, isPremium, rewards);
  }
  bool TryClaimAllRewards(RewardMap& rewards) override {
    rewards.clear();
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->TryClaimAllRewards(rewards);
  }
  bool HasClaimableReward() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->HasClaimableReward();
  }
  bool IsPremiumUnlocked() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr && pass->IsPremiumUnlocked();
  }
  void UnlockPremiumTrack(bool saveImmediately) override {
    if (BurgerPyramidPassService* pass = BurgerPassNow()) pass->UnlockPremium(saveImmediately);
  }
  std::string GetPremiumProductId() const override { return BurgerPyramidPassService::PremiumProductId; }
  // The event belongs to the service found at this call. A handler added while there is no service
  // sits on the port's own event and does not move to a service made later, so listeners have to
  // subscribe again then.
  engine::Event<int32_t, int32_t>& XPChanged() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->OnXPChanged : _noXP;
  }
  engine::Event<int32_t>& LevelUp() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->OnLevelUp : _noLevel;
  }
  engine::Event<int32_t, bool>& RewardClaimed() override {
    BurgerPyramidPassService* pass = BurgerPassNow();
    return pass != nullptr ? pass->OnRewardClaimed : _noClaim;
  }

 private:
  // These are what the event getters return without a service; the port never raises them.
  engine::Event<int32_t, int32_t> _noXP;
  engine::Event<int32_t> _noLevel;
  engine::Event<int32_t, bool> _noClaim;
};

// A function-local static, so the port's address and its own events stay valid until the program
// ends, even when the service behind it is replaced.
BurgerPyramidPassPort& PassPort() {
  static BurgerPyramidPassPort port;
  return port;
}

}  // namespace

IEventPassTrack* BurgerPyramidPassPopup::Track() const { return BurgerPassNow() != nullptr ? &PassPort() : nullptr; }

// True as soon as the manager exists, even if it has no pass service yet; in that state Track()
// still returns null.
bool BurgerPyramidPassPopup::HasPassManager() const { return FindManagerQuietly<BurgerPyramidManager>() != nullptr; }

bool BurgerPyramidPassPopup::IsPassReady() const {
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  return manager != nullptr && manager->IsEventActive();
}

std::shared_ptr<EventScheduleSO> BurgerPyramidPassPopup::FindSeason() const {
  EventScheduleManager* schedules = FindManagerQuietly<EventScheduleManager>();
  return schedules != nullptr ? schedules->GetActiveEventByType(EEventType::BurgerPyramid) : nullptr;
}

}  // namespace game
