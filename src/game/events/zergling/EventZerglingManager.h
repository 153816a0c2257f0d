#pragma once
// The golden-zergling event: a board of covered cells, one per normal reward of the event table.
// Every uncovered cell receives a normal reward drawn by weight among those not yet on the board,
// so each normal reward is placed once per board. The golden zergling (currency 201) grants a
// rare reward drawn among the rare rewards not yet won in the cycle and covers the board again;
// once every rare reward is won the cycle starts over. A win among the two rarest rare rewards is
// sent to the winners list ("/luckydraw/record"). Cells are paid in gems, one cell a day is free
// (at 00:00 UTC of server time). Main thread only; the save is started without waiting.
//
// Without a price row no pick is accepted (a missing table must not make the board free).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/EventRecordRecords.h"

namespace game {

class CurrencyManager;
struct CurrencyDataSO;
class RedDotManager;
class ServerManager;
class UIManager;
struct EventScheduleEndedEventData;
struct EventScheduleSO;

class EventZerglingManager : public BaseService {
 public:
  static constexpr int32_t MAX_SELECT_COUNT = 10;
  static constexpr int32_t REWARD_INFO_LIST_COUNT = 10;
  static constexpr const char* REWARD_DATA_PATH = "ScriptableObjects/GoldenZergling";
  static constexpr const char* OPTION_DATA_PATH = "ScriptableObjects/EventOptionData";
  using Row = std::shared_ptr<const GoldenZerglingSO>;

  EventZerglingManager() = default;
  ~EventZerglingManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // (cell, golden zergling found) after a chosen cell was uncovered.
  engine::Event<int32_t, bool> OnZerglingSelect;
  // (cells in the order uncovered, golden zergling found) after a random, ten-cell or free pick.
  engine::Event<std::vector<int32_t>, bool> OnZerglingRandomSelect;
  engine::Event<> OnRewardInfoListUpdated;

  bool IsResetRareBoard() const { return _isResetRareBoard; }
  int64_t EndTimestamp() const { return _endTimestamp; }
  const std::vector<EventZerglingRewardListItem>& RareRewardInfoList() const { return _rareRewardInfoList; }
  int32_t SelectOnePrice() const { return _selectOnePrice; }
  int32_t SelectTenPrice() const { return _selectTenPrice; }
  bool IsSelectable() const { return _isSelectable; }

  // ---- season and save
  int32_t GetPlayerCurrentSeasonNumber() const;
  void SetZerglingEventSeasonNumber(int32_t season);
  void SetZerglingEventEndTime(int64_t endTime) { _endTimestamp = endTime; }
  void ResetZerglingData();
  engine::Task<> LoadFromZerglingSaveDataAsync(std::shared_ptr<const EventZerglingSaveData> loaded);
  std::shared_ptr<EventZerglingSaveData> GetSaveData() const;
  engine::Task<> SaveZerglingData();
  // The checker's tick for a running season: a season that differs from the record's starts a
  // fresh record; true when the event hub must close for it.
  bool PrepareForSeason(const EventScheduleSO& season);
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);

  // ---- picks
  void SelectZergling(int32_t cellIndex);
  void RandomSelectZergling(int32_t maxCount);
  void AutoSelectZergling() { RandomSelectZergling(MAX_SELECT_COUNT); }
  void FreeSelectZergling();
  bool CheckFreeZerglingSelectable() const;
  void SetSelectable(bool selectable);
  bool CanAffordSelectOne() const;
  bool CanAffordSelectTen() const;
  void ResetAllRewards();
  void ShowRewardPopup(std::function<void()> onClose = {});
  const RewardMap& PendingRewards() const { return _rewardedDict; }

  // ---- queries
  const std::vector<int32_t>& GetBoardRewardIndexList() const;
  const std::vector<int32_t>& GetPreBoardRewardIndexList() const { return _preBoardRewardList; }
  const std::vector<Row>& GetNormalRewardList() const { return _normalRewardList; }
  const std::vector<Row>& GetRareRewardList() const { return _rareRewardList; }
  int32_t GetNormalRewardCount();
  int32_t GetRareRewardCount();
  std::string GetZerglingEventNormalRweardIcon(int32_t normalIndex) const;
  int32_t GetZerglingEventNormalRweardCount(int32_t normalIndex) const;
  int32_t GetZerglingEventRareRweardCount(int32_t rareIndex) const;
  ECurrencyType GetRareRewardCurrencyType(int32_t rareIndex) const;
  std::string GetZerglingEventRareRweardIcon(int32_t rareIndex) const;
  std::string GetZerglingEventRareRweardFrame(int32_t rareIndex) const;
  bool CheckRareReward(int32_t rareIndex) const;
  bool HasTopTwoRareRewards() const;
  bool IsTopTwoRareRewards(int32_t rowIndex) const;
  bool IsTopTwoRareRewardIndex(int32_t rareIndex) const;
  int32_t GetCurrentRareRewardIndex() const { return _currentRareRewardIndex; }
  static bool IsRareReward(ECurrencyType type) { return type == ECurrencyType::GoldenZerglingCurrency; }
  static bool IsMarineSkinBoxType(ECurrencyType type);
  // The skins the last marine skin box among the rare rewards can yield (none without one).
  std::vector<ECurrencyType> GetMarineSkinRewardList() const;
  engine::Task<> GetRewardInfoListAsync();

  // ---- the tables and the record
  void CheckEventDataCache();
  bool HasRecord() const { return _zerglingSaveData != nullptr; }
  const EventZerglingSaveData* Record() const { return _zerglingSaveData.get(); }

  // Tests: the draws' source (the engine's shared generator otherwise) and the managers.
  void UseRandom(engine::Random* random) { _random = random; }
  void InitializeDependencies();
  void SetTablesForTests(std::vector<Row> normal, std::vector<Row> rare, int32_t onePrice, int32_t tenPrice);
  bool IsTopTwoRewardPending() const { return _isTopTwoReward; }
  void SetRewardInfoListForTests(std::vector<EventZerglingRewardListItem> list) { _rareRewardInfoList = std::move(list); }
  int32_t PreSelectCount() const { return _preSelectCount; }

 private:
  engine::Random& RandomSource() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  std::shared_ptr<const CurrencyDataSO> CurrencyDataOf(const Row& row) const;
  void LoadEventRewardData();
  void LoadEventSelectCostData();
  bool HasPrices() const;
  int32_t GetRandomRewardByWeight(const std::vector<bool>& flags, const std::vector<Row>& rows);
  bool UncoverCell(int32_t cellIndex);
  Row ProcessRareReward();
  void GrantReward(const Row& row);
  void ResetBoard();
  void ResetRareRewards();
  std::vector<int32_t> ShuffledCoveredCells();
  std::vector<size_t> TopTwoRarePositions() const;
  void SendRewardInfo(ECurrencyType type, int32_t amount);
  void StartSave();
  engine::Task<> WaitRewardPopupCloseAsync(std::function<void()> onClose);
  engine::Task<> SendRewardInfoAsync(EventZerglingRewardData record);

  bool _isResetRareBoard = false;
  int64_t _endTimestamp = 0;
  std::vector<EventZerglingRewardListItem> _rareRewardInfoList;
  int32_t _selectOnePrice = 0;
  int32_t _selectTenPrice = 0;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  ServerManager* _serverManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  std::shared_ptr<EventZerglingSaveData> _zerglingSaveData;
  RewardMap _rewardedDict;
  bool _isSelectable = false;
  std::vector<Row> _normalRewardList;
  std::vector<Row> _rareRewardList;
  std::vector<int32_t> _preBoardRewardList;
  bool _isResetButtonClicked = false;
  int32_t _currentRareRewardIndex = -1;
  bool _isTopTwoReward = false;
  int32_t _preSelectCount = 0;
  engine::Random* _random = nullptr;
  bool _subscribed = false;
  bool _bound = false;
};

}  // namespace game
