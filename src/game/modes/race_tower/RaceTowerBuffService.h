#pragma once
// The race tower's buff table and each race's rank buff. The weekly rank check grants a race a
// buff until the next rank week starts; the buff is active while its id is not 0, its expiry is
// set and the server time is before it. In a race-tower battle of that race, hits on enemies by
// attackers of the buff row's target race are multiplied by 1 + value / 100
// (GetDamageMultiplier). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/IRouletteCardProvider.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/save/SaveRecords.h"

namespace game {

class RaceTowerBuffService {
 public:
  void Initialize(std::shared_ptr<RaceTowerSaveData> saveData, RaceTowerClockFn clock) {
    _buffDataList.clear();
    _saveData = std::move(saveData);
    _clock = std::move(clock);
  }
  void LoadBuffData(std::vector<std::shared_ptr<RaceTowerBuffDataSO>> rows) { _buffDataList = std::move(rows); }
  std::shared_ptr<RaceTowerBuffDataSO> GetBuffData(int32_t buffId) const;
  RaceTowerRankBuffSaveData& GetRankBuff(EUnitRaceType race) { return GetOrCreateRankBuff(race); }
  RaceTowerRankBuffSaveData& GetOrCreateRankBuff(EUnitRaceType race);  // use at once: a new race's entry moves it
  bool IsRankBuffActive(EUnitRaceType race);
  engine::Task<> ApplyRankBuffAsync(EUnitRaceType race, int32_t buffId, int64_t expireTime, int32_t rank);
  // The factor for a hit by an attacker of `attackerRace` in the tower of `towerRace`: 1 + value
  // / 100 while that tower's buff is active and targets the attacker's race, else 1.
  float GetDamageMultiplier(EUnitRaceType towerRace, EUnitRaceType attackerRace);

 private:
  std::vector<std::shared_ptr<RaceTowerBuffDataSO>> _buffDataList;
  std::shared_ptr<RaceTowerSaveData> _saveData;
  RaceTowerClockFn _clock;
};

// The floor's special card: the level-up ordinal (1-based) that brings it, drawn at each floor
// start from 1 to min(level-ups, 8); -1 when the floor has no level-up. The service is also the
// special-card roulette's provider: the floor's first batch holds 1 to 5 cards; up to 3 rerolls
// by rewarded ad a floor, the n-th guaranteeing at least 3, 4 and 5 cards. The automatic progress
// questions go to the race tower's own settings (`AutoMode`), none answering false.
class RaceTowerCardService : public IRouletteCardProvider {
 public:
  static constexpr int32_t MaxAdRerolls = 3;
  static constexpr int32_t MaxSpecialCardOrdinal = 8;
  static constexpr int32_t AdReroll1MinCards = 3;
  static constexpr int32_t AdReroll2MinCards = 4;
  static constexpr int32_t AdReroll3MinCards = 5;
  static constexpr int32_t MaxRouletteCards = 5;
  static constexpr float AutoSelectSeconds = 5.0f;
  static constexpr const char* AD_PLACEMENT = "reward_racetower_specialcard";

  // The race tower's automatic progress, as the roulette asks it.
  struct AutoMode {
    std::function<bool()> isAutoSelectEnabled;
    std::function<bool()> isFastAutoProgress;
    std::function<void()> enterFastAutoProgress;
  };

  ~RaceTowerCardService() override = default;
  void Initialize();
  virtual void GenerateSpecialCardSchedule(int32_t levelUpCount);
  void Cleanup() {}
  int32_t SpecialCardOrdinal() const { return _specialCardOrdinal; }
  // Counts one level-up of the floor; true exactly once, at the ordinal that brings the special card.
  bool TryTakeSpecialCard();
  // The random source of the draws (the shared seeded one by default).
  void SetSeed(int32_t seed) { _random.emplace(seed); }
  void SetAutoMode(AutoMode mode) { _autoMode = std::move(mode); }

  // ---- the roulette's provider ----
  void ResetForNewStage() override {}
  int32_t CalculateRouletteCardCount() override;
  int32_t MaxAdRerollCount() const override { return MaxAdRerolls; }
  int32_t AdRerollCount() const override { return _adRerollCount; }
  int32_t GetNextRerollMinCardCount() const override;
  bool CanReroll() const override { return _adRerollCount < MaxAdRerolls; }
  void ConsumeReroll() override {
    if (CanReroll()) ++_adRerollCount;
  }
  bool IsAutoSelectEnabled() const override { return _autoMode.isAutoSelectEnabled && _autoMode.isAutoSelectEnabled(); }
  bool IsFastAutoProgress() const override { return _autoMode.isFastAutoProgress && _autoMode.isFastAutoProgress(); }
  void EnterFastAutoProgress() override {
    if (_autoMode.enterFastAutoProgress) _autoMode.enterFastAutoProgress();
  }
  float AutoSelectDurationSeconds() const override { return AutoSelectSeconds; }
  std::string AdPlacementKey() const override { return AD_PLACEMENT; }

 private:
  engine::Random& Rng() { return _random ? *_random : engine::Random::Shared(); }

  int32_t _adRerollCount = 0;
  bool _hasShownSpecialCardThisStage = false;
  int32_t _specialCardOrdinal = -1;
  int32_t _levelUpCount = 0;
  std::optional<engine::Random> _random;
  AutoMode _autoMode;
};

}  // namespace game
