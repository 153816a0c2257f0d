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
  engine::Random& random = _random ? *_random : engine::Random::Shared();
  _specialCardOrdinal = random.Range(1, top + 1);
}

}  // namespace game
