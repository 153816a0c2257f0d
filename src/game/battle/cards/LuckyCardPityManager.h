#pragma once
// The lucky-pick jackpot guarantee, counted across battles in the "luckycardpity" save record:
// the lucky-target trigger asks for the number of cards to deal and reports back the number it
// finally used (after its own overrides). A pick is forced to the jackpot (5) when the pity count
// is above 48, that is the fiftieth pick after the last jackpot; a jackpot, drawn or forced,
// starts the count again. Until the record is loaded the draws use the plain chance weights and
// no guarantee.
//
// A failed load (the store throws or has not loaded the account) never writes over the stored
// record: the counts of this session stay in memory, and the load is tried again before each
// save; once it succeeds the session's counts are laid over the stored record and saved.
// Without a save store the counts live in memory only. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tasks/Task.h"
#include "game/battle/cards/ChanceUtils.h"
#include "game/core/managers/BaseManager.h"
#include "game/save/SaveRecords.h"

namespace engine {
class Random;
}

namespace game {

class SaveDataManager;

class LuckyCardPityManager : public BaseService {
 public:
  using Record = LuckyCardPitySaveDataType;
  // The store's answer to a load: a record (none when the account has none), or nothing at all
  // when the load failed.
  using LoadResult = std::optional<std::shared_ptr<Record>>;
  using Loader = std::function<engine::Task<LoadResult>()>;
  using Saver = std::function<engine::Task<>(std::shared_ptr<Record>)>;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  int32_t DetermineCardCountWithPity();
  void OnCardCountDetermined(int32_t cardCount);
  ChanceUtils::Weights GetCurrentWeights() const;

  int32_t CurrentPityCount() const { return _saveData ? _saveData->pityCount : 0; }
  int32_t RemainingUntilPity() const { return ChanceUtils::PITY_GUARANTEE - CurrentPityCount(); }
  bool IsNextSelectionPity() const { return CurrentPityCount() > ChanceUtils::PITY_THRESHOLD; }
  int32_t TotalJackpotCount() const { return _saveData ? _saveData->totalJackpotCount : 0; }
  int32_t TotalSelectionCount() const { return _saveData ? _saveData->totalSelectionCount : 0; }
  bool IsDataLoaded() const { return _isDataLoaded; }
  const std::shared_ptr<Record>& SaveData() const { return _saveData; }

  // Where the record is read and written (the save store unless set; tests, tools).
  void UseStore(Loader load, Saver save) {
    _load = std::move(load);
    _save = std::move(save);
    _hasStore = true;
  }
  void SetRandom(engine::Random* random) { _random = random; }

  engine::Task<> LoadFromSaveDataAsync();

 private:
  // What this session added while the stored record could not be read.
  struct SessionCounts {
    int32_t selections = 0;
    int32_t jackpots = 0;
    int32_t pitySinceJackpot = 0;  // picks after the last jackpot of the session (or since start)
    bool sawJackpot = false;
  };
  engine::Task<> SavePityDataAsync();
  bool HasStore() const;
  engine::Task<LoadResult> Load();
  engine::Task<> Save(std::shared_ptr<Record> record);
  void MergeSessionInto(Record& stored) const;

  SaveDataManager* _saveDataManager = nullptr;
  std::shared_ptr<Record> _saveData;
  bool _isDataLoaded = false;
  bool _loadFailed = false;
  SessionCounts _session;
  Loader _load;
  Saver _save;
  bool _hasStore = false;
  engine::Random* _random = nullptr;
};

}  // namespace game
