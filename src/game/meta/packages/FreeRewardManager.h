#pragma once
// The free rewards (a plain-object manager): currency gifts without payment or advert, from the
// catalogue "ScriptableObjects/FreeRewardData/FreeRewardSO". A PermanentOneTime reward is claimed
// once for the account (the first-purchase benefit opens after one delivered purchase); a
// DailyReset reward once per UTC day of the unscaled server clock: a claim of an earlier day is
// reset at start-up, and every claimed one at the day change while the game runs. Claim states
// are kept in the "rewards" record (freeRewardStates), the record's other members carried along.
//
// A claim grants every grant of its definition through the wallet, all or none; when the wallet
// is missing or refuses a grant (the grants before it are taken back), the reward stays unclaimed
// and the claim answers failure. The claim time is
// the unscaled server time the resets read (the device's UTC clock without the server clock).
// FreeRewardEventData announces an available or claimed reward, and None a change of them all.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/packages/FreeRewardClaimResult.h"
#include "game/save/SaveRecords.h"

namespace game {

class FreeRewardManager : public BaseService {
 public:
  static constexpr const char* CATALOGUE_PATH = FreeRewardSO::PATH;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The catalogue in place of the asset (tests, tools).
  void SetCatalogue(std::shared_ptr<const FreeRewardSO> catalogue);

  const FreeRewardDefinition* GetDefinition(EFreeRewardId id) const;
  const FreeRewardDefinition* GetDefinition(std::string_view textId) const;
  const std::vector<FreeRewardDefinition>* GetAllDefinitions() const;
  bool CanClaim(EFreeRewardId id);
  bool CanClaim(std::string_view textId) { return CanClaim(IdOf(textId)); }
  bool IsVisible(EFreeRewardId id);
  bool IsVisible(std::string_view textId);
  bool IsRewardAvailable(EFreeRewardId id);
  bool IsRewardClaimed(EFreeRewardId id);
  std::optional<engine::DateTime> GetLastClaimedTime(EFreeRewardId id) const;
  std::optional<engine::DateTime> GetLastClaimedTime(std::string_view textId) const;
  void CheckAvailableFreeRewards();
  engine::Task<FreeRewardClaimResult> ClaimAsyncDetailed(EFreeRewardId id);
  engine::Task<bool> ClaimAsync(EFreeRewardId id);
  engine::Task<bool> ClaimAsync(std::string textId) { return ClaimAsync(IdOf(textId)); }

  // The resets, as start-up and the day change run them.
  void ApplyDailyResetIfNeeded();
  void HandleDayChanged(engine::DateTime now);

  const std::map<EFreeRewardId, FreeRewardItemState>& States() const { return _states; }

 protected:
  // The unscaled server time; none without the server clock.
  virtual std::optional<engine::DateTime> ServerNow() const;
  // Purchases delivered to the account, as the player data counts them; 0 without it.
  virtual int32_t PurchaseCount() const;

 private:
  // The unscaled server time; the device's UTC clock without the server clock.
  engine::DateTime Now() const;
  EFreeRewardId IdOf(std::string_view textId) const;
  FreeRewardItemState& GetOrCreateState(EFreeRewardId id);
  static bool IsKnownRule(EFreeRewardRule rule) {
    return rule == EFreeRewardRule::DailyReset || rule == EFreeRewardRule::PermanentOneTime;
  }
  void ValidateCatalogue();
  bool ResetDailyRewards(std::optional<engine::DateTime> today);
  void ApplyStates(const RewardsSaveDataType& record);
  engine::Task<bool> SaveStatesAsync();
  void Publish(EFreeRewardId id);

  std::shared_ptr<FreeRewardSO> _catalogue;
  std::map<EFreeRewardId, FreeRewardItemState> _states;
  bool _dayChangeSubscribed = false;
};

}  // namespace game
