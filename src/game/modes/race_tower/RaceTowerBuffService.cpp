/*
 * Stores each race's rank buff in the shared save record, and draws the floor's special card and
 * the roulette's batch sizes. The damage path first tests the stored expiry, then looks up the
 * table row by the stored id. On the card side GenerateSpecialCardSchedule has to run at floor
 * start, since it clears the level-up and reroll counts that the later calls build on.
 */
#include "game/modes/race_tower/RaceTowerBuffService.h"

#include <algorithm>

#include "engine/util/Random.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/SaveDataManager.h"

namespace game {

std::shared_ptr<RaceTowerBuffDataSO> RaceTowerBuffService::GetBuffData(int32_t buffId) const {
  for (const auto& row : _buffDataList)
    if (row && row->buffId == buffId) return row;
  return nullptr;
}

// Even a query adds an entry for a race not seen before, with its other fields at their defaults.
RaceTowerRankBuffSaveData& RaceTowerBuffService::GetOrCreateRankBuff(EUnitRaceType race) {
  if (!_saveData) _saveData = std::make_shared<RaceTowerSaveData>();
  const int32_t code = static_cast<int32_t>(race);
  for (RaceTowerRankBuffSaveData& entry : _saveData->rankBuffList)
    if (entry.raceType == code) return entry;
  RaceTowerRankBuffSaveData entry;
  entry.raceType = code;
  _saveData->rankBuffList.push_back(entry);
  return _saveData->rankBuffList.back();
}

bool RaceTowerBuffService::IsRankBuffActive(EUnitRaceType race) {
  const RaceTowerRankBuffSaveData& entry = GetOrCreateRankBuff(race);
  if (entry.buffId == 0 || entry.buffExpireTime == 0) return false;
  const engine::DateTime now = _clock ? _clock() : engine::DateTime::UtcNow();
  return now.Ticks() < RaceTowerClock::Unpack(entry.buffExpireTime).Ticks();
}

engine::Task<> RaceTowerBuffService::ApplyRankBuffAsync(EUnitRaceType race, int32_t buffId, int64_t expireTime,
                                                        int32_t rank) {
  // The entry is filled before the wait and not touched after it, because a new race's entry may
  // move the list while the save runs.
  RaceTowerRankBuffSaveData& entry = GetOrCreateRankBuff(race);
  entry.buffId = buffId;
  entry.buffExpireTime = expireTime;
  entry.rank = rank;
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    co_await store->SaveDataAsync(ESaveDataType::RaceTower, _saveData);
}

float RaceTowerBuffService::GetDamageMultiplier(EUnitRaceType towerRace, EUnitRaceType attackerRace) {
  if (towerRace == EUnitRaceType::None || !IsRankBuffActive(towerRace)) return 1.0f;
  const auto row = GetBuffData(GetOrCreateRankBuff(towerRace).buffId);
  if (!row || row->targetUnitRace != attackerRace) return 1.0f;
  // The value is a percentage: 25 gives 1.25.
  return 1.0f + static_cast<float>(row->value) / 100.0f;
}

void RaceTowerCardService::Initialize() {
  _adRerollCount = 0;
  _hasShownSpecialCardThisStage = false;
  _specialCardOrdinal = -1;
  _levelUpCount = 0;
}

void RaceTowerCardService::GenerateSpecialCardSchedule(int32_t levelUpCount) {
  _levelUpCount = 0;
  _hasShownSpecialCardThisStage = false;
  _adRerollCount = 0;
  if (levelUpCount < 1) {
    _specialCardOrdinal = -1;
    return;
  }
  const int32_t top = std::min(levelUpCount, MaxSpecialCardOrdinal);
  // The bound is top + 1 so that top itself can be drawn: 12 level-ups give top 8 and a draw from
  // 1 to 8.
  _specialCardOrdinal = Rng().Range(1, top + 1);
}

bool RaceTowerCardService::TryTakeSpecialCard() {
  ++_levelUpCount;
  // With ordinal 3 the first two calls return false, the third true and later ones false.
  if (_hasShownSpecialCardThisStage || _specialCardOrdinal < 1 || _levelUpCount != _specialCardOrdinal) return false;
  _hasShownSpecialCardThisStage = true;
  return true;
}

int32_t RaceTowerCardService::GetNextRerollMinCardCount() const {
  switch (_adRerollCount) {
    case 0: return AdReroll1MinCards;
    case 1: return AdReroll2MinCards;
    default: return AdReroll3MinCards;
  }
}

int32_t RaceTowerCardService::CalculateRouletteCardCount() {
  // A reroll's batch holds at least the minimum of the reroll that paid for it.
  int32_t least = 1;
  // ConsumeReroll has already counted the paid reroll, so count 1 maps to the minimum that
  // GetNextRerollMinCardCount gave at count 0.
  if (_adRerollCount == 1) least = AdReroll1MinCards;
  if (_adRerollCount == 2) least = AdReroll2MinCards;
  if (_adRerollCount >= 3) least = AdReroll3MinCards;
  return Rng().Range(least, MaxRouletteCards + 1);
}

}  // namespace game
