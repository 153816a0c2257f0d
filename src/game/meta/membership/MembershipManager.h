#pragma once
// The player's memberships (a plain-object manager): paid VIP and VVIP subscriptions that run for
// a number of days (time-limited) or for good (permanent), and the separate Ark ad-removal period.
//
// Rows come from the data assets "ScriptableObjects/MembershipData"; the code knows indexes 1 to 4
// (VIP 30 days, VVIP 30 days, VIP permanent, VVIP permanent; tiers 1, 2, 1, 2). A permanent row
// supersedes its linked time-limited row (the entry stays, inactive, and is removed 7 days after
// its own expiry). Activation needs the synced server clock and answers false without it; an
// activation by product waits for the record to reach the server ("membership" through the
// immediate save) and answers false when it did not. Expiry is checked at most once per 60 s of
// game time (the check itself compares with the unscaled server time); the first check of a new
// server day announces the day change.
//
// The perk queries combine every currently active membership (one per tier for the sums,
// permanent preferred), read the synced unscaled server time and allocate nothing: they refill
// two buffers the manager owns. Without initialisation or a synced clock they answer false, 0 or
// none. The daily reward of a membership is claimable once per UTC day of server time; a
// permanent membership and the time-limited one it superseded share that claim.
//
// Messages: MembershipStatusChangedMessage (IsActive true after an activation, an extension, an
// Ark ad-removal purchase, a claim and a server-day change; false after the expiry check changed
// entries) and MembershipRewardClaimedMessage. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace pellum {
class ITickService;
}

namespace game {

class ServerTimeManager;

struct ActiveMembershipData {
  std::string ProductId;  // the row's productId (never the discount id)
  std::shared_ptr<const MembershipDataSO> MembershipData;
  engine::DateTime PurchaseTime;
  engine::DateTime ExpirationTime;
  bool IsActive = false;
  bool IsPermanent = false;
  engine::DateTime LastDailyRewardClaimTime;  // the minimum date when never claimed
};

class MembershipManager : public BaseService {
 public:
  using Row = std::shared_ptr<const MembershipDataSO>;

  static constexpr float EXPIRY_CHECK_INTERVAL_SECONDS = 60.0f;  // game time
  static constexpr int32_t REMOVE_AFTER_EXPIRY_DAYS = 7;
  static constexpr int32_t VIP_TIME_LIMITED_INDEX = 1;
  static constexpr int32_t VVIP_TIME_LIMITED_INDEX = 2;
  static constexpr int32_t VIP_PERMANENT_INDEX = 3;
  static constexpr int32_t VVIP_PERMANENT_INDEX = 4;

  MembershipManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const std::vector<ActiveMembershipData>& ActiveMemberships() const { return _activeMemberships; }
  const std::vector<Row>& MembershipRows() const { return _membershipRows; }
  // Replaces the rows (start-up loads them from the data assets).
  void SetMembershipRows(std::vector<Row> rows);

  // ---- activation ----
  // By a row's product id or discount product id; true once applied and saved.
  engine::Task<bool> ActivateMembershipAsync(std::string productId);
  // VIPMembershipDay (1101) extends row 1, VVIPMembershipDay (1102) row 2 (the wallet's path).
  bool ActivateMembershipByDays(ECurrencyType membershipType, int32_t days);
  // Lengthens the Ark ad-removal period; false (nothing changed) without a synced clock.
  bool ActivateArkAdRemoval(int32_t days);
  bool HasEverPurchasedTimeLimited(const std::string& timeLimitedProductId) const;
  const MembershipDataSO* GetMembershipDataByIndex(int32_t index) const;
  // The tier of a row: 1 or 2 for indexes 1 to 4, another index its own tier, 0 for none.
  static int32_t GetMembershipTier(const MembershipDataSO* row);

  // ---- record ----
  std::shared_ptr<MembershipSaveDataType> GetMembershipDataForSave() const;
  void LoadFromSaveData(const MembershipSaveDataType* record);
  void ResetToDefaultValues();
  // A change that no save has confirmed yet (the membership screen re-reads the stored record
  // only when there is none).
  bool HasUnsavedChanges() const { return _changeCount != _savedChangeCount; }

  // ---- perks ----
  bool HasAdRemoval() const;
  bool IsArkAdRemovalActive() const;
  bool HasSpeedUnlock() const;
  bool HasTripleSpeedUnlock() const;
  bool HasUnlimitedQuickPatrol() const;
  int32_t GetTotalStaminaLimitIncrease() const;
  int32_t GetTotalPatrolRewardIncreaseRate() const;
  int32_t GetTotalPatrolMaxTimeIncrease() const;
  // 0 none, 1 VIP, 2 VVIP time-limited only, 4 VVIP permanent.
  int32_t GetAppliedPassType() const;
  bool IsMembershipActive(const std::string& productId) const;
  const ActiveMembershipData* FindMembership(const std::string& productId) const;

  // ---- daily reward ----
  bool CanClaimDailyReward(const std::string& productId) const;
  bool HasClaimableDailyReward() const;
  std::optional<engine::DateTime> GetNextClaimTime(const std::string& productId) const;
  engine::Task<bool> ClaimDailyMembershipRewardAsync(std::string productId);
  std::vector<std::pair<ECurrencyType, int32_t>> GetDailyRewardInfo(const std::string& productId) const;

  // The time step of the tick service (game time).
  void Tick(float deltaTime);

  // Reads the synced server time from `clock` in place of ServerTimeManager (tests of the perk
  // callers); an empty function restores the server clock.
  void SetServerClockForTests(std::function<std::optional<engine::DateTime>()> clock) { _clockForTests = std::move(clock); }
  // Fixes what HasAdRemoval and IsArkAdRemovalActive answer, whatever is active.
  void SetAdRemovalForTests(bool hasAdRemoval, bool isArkAdRemovalActive) {
    _adRemovalForTests = std::pair{hasAdRemoval, isArkAdRemovalActive};
  }

 protected:
  // The synced unscaled server time; none while the clock is not synced.
  virtual std::optional<engine::DateTime> SyncedNow() const;
  // The unscaled server time whether synced or not (IsMembershipActive reads it).
  virtual engine::DateTime ClockNow() const;
  // Sends the record at once ("membership"); true when the server took it.
  virtual engine::Task<bool> SendRecordAsync(std::shared_ptr<MembershipSaveDataType> record);

 private:
  enum class PerkSum { StaminaLimit, PatrolReward, PatrolMaxTime };

  bool ValidateServerTime() const;
  Row GetMembershipData(const std::string& productId) const;
  Row GetMembershipDataByDiscountProductId(const std::string& productId) const;
  Row RowByIndex(int32_t index) const;
  void RecordTimeLimitedPurchase(const std::string& productId);
  void ApplyMembershipActivation(const Row& row, int32_t days, engine::DateTime now);
  void DeactivateLinkedTimeLimitedMembership(const MembershipDataSO& permanentRow);
  void CheckExpiredMemberships();
  engine::Task<bool> SaveMembershipDataAsync();
  void StartSave();
  engine::Task<> LoadSavedMembershipDataAsync();
  void LoadMembershipData();
  void PublishStatus(bool isActive);
  ActiveMembershipData* FindEntry(const std::string& productId);
  // The two derived lists, refilled into the owned buffers.
  const std::vector<const ActiveMembershipData*>& GetActiveMemberships() const;
  const std::vector<const ActiveMembershipData*>& GetActiveMembershipsDeduplicatedByTier() const;
  bool AnyCurrentlyActive(bool (*test)(const ActiveMembershipData&)) const;
  int32_t SumOverTiers(PerkSum perk) const;
  static bool IsLive(const ActiveMembershipData& entry, engine::DateTime now) {
    return entry.IsActive && (entry.IsPermanent || entry.ExpirationTime > now);
  }

  std::vector<ActiveMembershipData> _activeMemberships;
  std::vector<Row> _membershipRows;
  std::vector<std::string> _timeLimitedPurchaseHistory;
  engine::DateTime _arkAdRemovalExpirationTime;
  std::optional<std::pair<bool, bool>> _adRemovalForTests;
  engine::DateTime _lastCheckedDate;
  double _elapsedTime = 0.0;
  double _lastExpirationCheckTime = 0.0;
  uint64_t _changeCount = 0;
  uint64_t _savedChangeCount = 0;
  ServerTimeManager* _serverTimeManager = nullptr;
  pellum::ITickService* _tickService = nullptr;
  std::function<std::optional<engine::DateTime>()> _clockForTests;
  mutable std::vector<const ActiveMembershipData*> _currentBuffer;
  mutable std::vector<const ActiveMembershipData*> _tierBuffer;
};

}  // namespace game
