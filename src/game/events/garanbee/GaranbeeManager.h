#pragma once
// The garanbee event: a seasonal jackpot roulette over the player's board (the level group of the
// season's start level, GaranbeeRouletteService). A spin costs one GaranbeeCurrency, grants the
// drawn slot and claims it for the rest of the field; the group's rarest slot is the target,
// kept out of the draw for the first TARGET_GUARD spins of a field, and winning it resets the
// field (claims, field spins, price step). Spins are bought one at a time (OnIapPurchased, from
// the store's grant routing), the price stepping up per purchase within a field; once a UTC day
// the player claims DAILY_GEM gems. The record "garanbee" is saved through the debounced save, on
// real time; the clean-up writes a save still waiting at once.
//
// Refusals are results, never throws. A spin whose drawn slot has no row, or whose grant the
// wallet refuses, gives the spent spin back. A bought spin that arrives before the record is
// loaded is held and credited once it is; a save write that fails is logged. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/events/garanbee/GaranbeeRouletteService.h"
#include "game/events/garanbee/GaranbeeSpinResult.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/save/SaveRecords.h"

namespace game {

class BalanceDataManager;
class BalanceValueManager;
class CurrencyManager;
class PlayerDataManager;
class SaveDataManager;
struct EventScheduleEndedEventData;

class GaranbeeManager : public BaseService {
 public:
  static constexpr int32_t TARGET_GUARD_BALANCE_ID = 19;
  static constexpr int32_t DAILY_GEM_BALANCE_ID = 20;
  static constexpr float SaveDebounceSeconds = 0.2f;
  static constexpr const char* NOT_ENOUGH_CURRENCY = "GaranbeeCurrency가 부족합니다.";
  static constexpr const char* TABLE_NOT_LOADED = "드롭테이블이 로드되지 않았습니다.";
  using Row = GaranbeeRouletteService::Row;
  using PriceRow = GaranbeeRouletteService::PriceRow;
  using RewardMap = std::map<ECurrencyType, int32_t>;

  GaranbeeManager();
  ~GaranbeeManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // After a successful spin, a granted purchase and a daily gem claim.
  engine::Event<> OnStateChanged;

  GaranbeeRouletteService* RouletteService() { return &_rouletteService; }
  const GaranbeeRouletteService* RouletteService() const { return &_rouletteService; }
  // The loaded record, or a fresh empty one that nobody keeps.
  std::shared_ptr<GaranbeeSaveData> GetSaveData() const { return _saveData.GetSaveData(); }
  engine::Task<bool> SaveAsync(bool parallel = false);
  void RequestSave();

  engine::Task<> PrepareForSeasonAsync(int32_t seasonNumber);
  // The level group of the board: the record's gbEventStartLevel (set by the season's first
  // preparation), 1 without a record.
  int32_t StartLevel() const;
  const std::vector<Row>& GetSlotDataForCurrentLevel() const;
  Row GetTargetItem() const;
  bool CanSpin();
  GaranbeeSpinResult Spin();
  bool IsIndexClaimed(int32_t index) const;
  bool IsTargetItemBlocked() const;
  void ResetField();
  PriceRow GetCurrentIapProduct() const;
  // The grant of one bought spin; true when it was credited or is held for the record's load.
  bool OnIapPurchased();
  int32_t GetDailyGemAmount() const;
  bool CanClaimDailyGem() const;
  std::optional<RewardMap> ClaimDailyGem();
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);

  bool IsEventActive() const { return _isEventActive; }
  bool IsReady() const { return _isInitialized; }
  int32_t CurrentSeasonNumber() const { return _currentSeasonNumber; }
  int32_t HeldIapSpins() const { return _heldIapSpins; }

  // Tests and start-up: the neighbours (looked up again by InitializeAsync); a record as loaded
  // (credits the held purchases), a stand-in for a failed load; the draw's source.
  void InitializeDependencies();
  void AdoptLoadedRecord(std::shared_ptr<GaranbeeSaveData> record);
  void AdoptStandIn();
  void MarkInitializedForTests() { _isInitialized = true; }
  void SetRandomForTests(engine::Random* random) { _rouletteService.SetRandom(random); }
  int32_t SaveWriteCount() const { return _saver.WriteCount(); }

 private:
  GaranbeeSaveData* Record() const { return _saveData.Record().get(); }
  engine::Task<> LoadRecordAsync();
  void ResetForNewSeason(int32_t newSeason);
  void CreditBoughtSpin();
  void GiveSpinBack();
  GaranbeeSpinResult Refused(const char* message) const;
  engine::Task<bool> DoSaveAsync();
  void BindKind();

  bool _isEventActive = false;
  int32_t _currentSeasonNumber = 0;
  bool _isInitialized = false;
  BalanceDataManager* _balanceDataManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  BalanceValueManager* _balanceValueManager = nullptr;
  EventRecordSlot<GaranbeeSaveData> _saveData;
  GaranbeeRouletteService _rouletteService;
  DebouncedSaver _saver;
  int32_t _heldIapSpins = 0;
  bool _subscribed = false;
  bool _bound = false;
};

}  // namespace game
