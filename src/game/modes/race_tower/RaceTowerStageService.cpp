/*
 * Fills two id-keyed caches from JSON tables, answers floor-order queries from them and starts a
 * floor's battle. Stages and waves load through separate methods of the same shape, so one table's
 * failure does not undo the other's result. The floor queries walk the sorted stage cache and give
 * -1 until a load has filled it.
 */
#include "game/modes/race_tower/RaceTowerStageService.h"

#include <string>

#include "engine/util/Json.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"
#include "game/scenes/SceneManager.h"

namespace game {

engine::Task<> RaceTowerStageService::InitializeAsync() {
  engine::Task<> stages = LoadStageDataAsync();
  engine::Task<> waves = LoadWaveDataAsync();
  co_await stages;
  co_await waves;
}

engine::Task<> RaceTowerStageService::LoadStageDataAsync() {
  // The text is a temporary that lives until this condition ends, so the parser must not keep the
  // view. A "datas" list without rows still counts as parsed and stops the fallback.
  if (TryParseStageJson(race_tower_tables::BalanceText(STAGE_TABLE), "balance")) co_return;
  if (TryParseStageJson(race_tower_tables::ShippedText(std::string("JsonFiles/") + STAGE_TABLE), "local")) co_return;
  RLog::LogError("[RaceTowerStageService] RaceTowerStageData JSON 로드 실패 (밸런스/로컬 모두 실패)");
}

engine::Task<> RaceTowerStageService::LoadWaveDataAsync() {
  if (TryParseWaveJson(race_tower_tables::BalanceText(WAVE_TABLE), "balance")) co_return;
  if (TryParseWaveJson(race_tower_tables::ShippedText(std::string("JsonFiles/") + WAVE_TABLE), "local")) co_return;
  RLog::LogError("[RaceTowerStageService] RaceTowerWaveData JSON 로드 실패 (밸런스/로컬 모두 실패)");
}

bool RaceTowerStageService::TryParseStageJson(std::string_view text, std::string_view /*sourceLabel*/) {
  auto rows = engine::json::TryReadDatas<RaceTowerStageDataData>(text);
  if (!rows) return false;
  // Assigned only after a successful read, so bad text leaves the earlier rows in place.
  _stageDataCache = RaceTowerTableParsers::KeyStages(*rows);
  return true;
}

bool RaceTowerStageService::TryParseWaveJson(std::string_view text, std::string_view /*sourceLabel*/) {
  auto rows = engine::json::TryReadDatas<RaceTowerWaveDataData>(text);
  if (!rows) return false;
  _waveDataCache = RaceTowerTableParsers::KeyWaves(*rows);
  return true;
}

int32_t RaceTowerStageService::GetFirstStageID() const {
  return _stageDataCache.empty() ? -1 : _stageDataCache.begin()->first;
}

int32_t RaceTowerStageService::GetLastStageID() const {
  return _stageDataCache.empty() ? -1 : _stageDataCache.rbegin()->first;
}

int32_t RaceTowerStageService::GetNextStageID(int32_t stageID) const {
  auto it = _stageDataCache.find(stageID);
  // An unknown id must leave here, since stepping past end() is undefined. With floors 10001,
  // 10002 and 10005, 10002 gives 10005, while 10003 and 10005 give -1.
  if (it == _stageDataCache.end()) return -1;
  ++it;
  return it == _stageDataCache.end() ? -1 : it->first;
}

engine::Task<> RaceTowerStageService::RequestEnterStageAsync(int32_t stageID, EUnitRaceType race) {
  // The load below receives only the mode and the floor, so the race must be on the manager first.
  if (RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>()) tower->SetSelectedRaceType(race);
  SceneManager* scenes = FindManagerQuietly<SceneManager>();
  if (scenes == nullptr) {
    RLog::LogError("[RaceTowerStageService] SceneManager를 찾을 수 없습니다.");
    co_return;
  }
  co_await scenes->LoadGameSceneAsync(GameModeType::RaceTower, stageID);
}

}  // namespace game
