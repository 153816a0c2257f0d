#pragma once
// The roulette of one lucky event (the base of the lucky-roll, lucky-minion and lucky-capsule
// roulette services): its slot table and progress-reward table (sources by policy), the spin
// pipeline, the multi spin, the jackpot record and the progress claims. Every outcome is decided
// here; the screens only animate it.
//
// One spin: check the manager, the tickets and the table; draw a slot (the injected random
// source); resolve the reward (a skin-box slot with a chosen skin that its box offers grants that
// skin, amount 1; any other choice grants the box itself); grant it through RewardGrant; take the
// tickets; count them (AddTicketUsage); test the jackpot (policy rule); build the result; start the
// jackpot record without waiting; raise OnSpinCompleted; refresh the red dots. A spin that fails
// before its grant (no slot, the wallet refuses the grant, or an exception) takes no ticket, so
// nothing counts a spend, and reports the failure.
//
// A progress claim pays the row, records it, raises OnProgressRewardClaimed and refreshes the red
// dots; a refused payment records nothing, and an exception is logged and answers (false, none).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/events/kit/LuckySpin.h"

namespace game {

class LuckyEventManager;
class CurrencyManager;
class RedDotManager;

class LuckyRouletteService {
 public:
  using SkinChoices = std::map<int32_t, int32_t>;  // slotIndex -> chosen skin (-1: none)
  using RewardMap = std::map<ECurrencyType, int32_t>;

  // Where the two lucky rolls keep their progress reward assets.
  static constexpr const char* ProgressRewardDataResourcePath = "ScriptableObjects/LuckyRollProgressRewardData";
  static constexpr const char* ProgressRewardDataResourcePath2 = "ScriptableObjects/LuckyRoll2ProgressRewardData";

  virtual ~LuckyRouletteService();

  void Initialize(LuckyEventManager* manager, CurrencyManager* wallet);
  void Dispose();

  engine::Event<const LuckySpinResult&> OnSpinCompleted;
  engine::Event<int32_t> OnProgressRewardClaimed;

  ECurrencyType SpinCostCurrency() const;
  bool IsDataLoaded() const { return _rouletteData.IsLoaded(); }
  const std::vector<LuckySlot>& GetAllSlotData() const { return _rouletteData.Rows(); }
  const WeightedSlotTable& Slots() const { return _rouletteData; }
  bool IsJackpotSlot(const LuckySlot& slot) const;
  bool IsLowestWeightSlot(const LuckySlot* slot) const { return slot != nullptr && _rouletteData.IsLowestWeight(*slot); }
  // (-1, 0) without a lowest-weight slot.
  std::pair<ECurrencyType, int32_t> GetLowestWeightReward() const;
  const LuckySlot* GetMinWeightRewardData() const { return _rouletteData.FirstLowest(); }

  engine::Task<LuckySpinResult> SpinAsync(int32_t ticketCount, const SkinChoices* skinBoxSelections = nullptr);
  engine::Task<std::vector<LuckySpinResult>> MultiSpinAsync(int32_t spinCount, const SkinChoices* skinBoxSelections = nullptr);
  // The choices stored for this event's skin-box slots ("{prefix}_slot_{slotIndex}").
  SkinChoices StoredSkinChoices() const;

  // ---- progress rewards
  bool IsProgressDataLoaded() const { return _progressRewardData.IsLoaded(); }
  const std::vector<LuckyMilestone>& GetAllProgressRewardData() const { return _progressRewardData.Rows(); }
  const LuckyMilestone* GetProgressRewardDataByIndex(int32_t index) const { return _progressRewardData.Find(index); }
  std::vector<LuckyProgressRewardInfo> GetProgressRewardList();
  std::optional<LuckyProgressRewardInfo> GetProgressRewardInfo(int32_t index);
  int32_t GetRequiredTicketsForProgress(int32_t index) const { return _progressRewardData.RequiredTickets(index); }
  bool CanClaimProgressReward(int32_t index);
  std::vector<int32_t> GetClaimableProgressIndices();
  engine::Task<std::pair<bool, std::optional<RewardMap>>> ClaimProgressRewardAsync(int32_t index);
  engine::Task<std::pair<std::vector<int32_t>, RewardMap>> ClaimAllProgressRewardsAsync();
  void ResetForNewSeason() {}
  // The red-dot check of the event served, on the red-dot manager found at initialisation
  // (nothing when there was none).
  void RefreshRedDot();

  // Tests: tables in place of the shipped ones.
  void SetSlotsForTests(std::vector<LuckySlot> rows) { _rouletteData.SetRows(std::move(rows)); }
  void SetProgressForTests(std::vector<LuckyMilestone> rows) { _progressRewardData.SetRows(std::move(rows)); }

 protected:
  // Where the slot assets of the event live; by default the table's folder under
  // "ScriptableObjects/" (as the progress assets are found).
  virtual std::string SlotResourcePath() const;
  std::string ProgressResourcePath() const;
  void LoadSlotTable();
  void LoadProgressTable();
  static engine::Task<> LoadSlotAssetsAsync(LuckyRouletteService* self, std::shared_ptr<bool> alive);
  static engine::Task<> LoadProgressAssetsAsync(LuckyRouletteService* self, std::shared_ptr<bool> alive);
  static engine::Task<> RecordJackpotAsync(LuckyEventManager* manager, std::shared_ptr<bool> alive, LuckySpinResult result);

  LuckyEventManager* _manager = nullptr;
  CurrencyManager* _wallet = nullptr;
  RedDotManager* _redDotManager = nullptr;
  WeightedSlotTable _rouletteData;
  MilestoneTrack _progressRewardData;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
