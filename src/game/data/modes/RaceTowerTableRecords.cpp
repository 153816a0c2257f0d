/*
 * Registers the JSON loaders that fill the race tower's asset records, and turns parsed text rows
 * into the forms kept at run time. Stage and wave rows become maps by id through one shared
 * template. Weekly rows pass through FromJson, where race names become enum values, and
 * GetOpenRaces then searches that converted list by day. The parsers are static and keep no state,
 * so nothing carries over between calls.
 */
#include "game/data/modes/RaceTowerTableRecords.h"

#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void RaceTowerShopDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerShopDataSO, RaceTowerShopDataData>();
}
void RaceTowerWeeklyOepnDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerWeeklyOepnDataSO, RaceTowerWeeklyOepnDataData>();
}
void RaceTowerPatrolDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerPatrolDataSO, RaceTowerPatrolData>();
}
void RaceTowerBuffDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<RaceTowerBuffDataSO, RaceTowerBuffDataRaw>(); }
void RaceTowerRankRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerRankRewardDataSO, RaceTowerRankRewardDataRaw>();
}
void RaceTowerServerPriceDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerServerPriceDataSO, RaceTowerServerPriceDataRaw>();
}
void RaceTowerAchieveDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RaceTowerAchieveDataSO, RaceTowerAchieveDataRaw>();
}

namespace {

// The member pointer picks the key field, so one body serves both tables. Each row is copied into
// its own shared object, so the map stays valid after the input vector is gone. Writing through
// operator[] is what lets a later duplicate win; emplace would keep the first.
template <class Row, class Key>
std::map<int32_t, std::shared_ptr<Row>> KeyRaceTowerRows(const std::vector<Row>& rows, Key Row::*key) {
  std::map<int32_t, std::shared_ptr<Row>> keyed;
  for (const Row& row : rows) keyed[row.*key] = std::make_shared<Row>(row);
  return keyed;
}

}  // namespace

std::map<int32_t, std::shared_ptr<RaceTowerStageDataData>> RaceTowerTableParsers::KeyStages(
    const std::vector<RaceTowerStageDataData>& rows) {
  return KeyRaceTowerRows(rows, &RaceTowerStageDataData::stageID);
}

std::map<int32_t, std::shared_ptr<RaceTowerWaveDataData>> RaceTowerTableParsers::KeyWaves(
    const std::vector<RaceTowerWaveDataData>& rows) {
  return KeyRaceTowerRows(rows, &RaceTowerWaveDataData::waveID);
}

RaceTowerWeeklyOepnDataData RaceTowerTableParsers::FromJson(const RaceTowerWeeklyOpenRawData& row) {
  RaceTowerWeeklyOepnDataData record;
  record.id = row.id;
  record.Day = row.Day;
  record.unitRaceTypeList = TableParsing::NamesDroppingUnknown<EUnitRaceType>(row.unitRaceTypeList, false,
                                                                                TableParsing::Numbers::AnyValue);
  return record;
}

std::vector<RaceTowerWeeklyOepnDataData> RaceTowerTableParsers::FromJsonList(
    const std::vector<RaceTowerWeeklyOpenRawData>& rows) {
  return TableParsing::ConvertRows(rows, [](const RaceTowerWeeklyOpenRawData& row) { return FromJson(row); });
}

std::vector<EUnitRaceType> RaceTowerTableParsers::GetOpenRaces(const std::vector<RaceTowerWeeklyOepnDataData>& rows,
                                                               int32_t day) {
  for (const RaceTowerWeeklyOepnDataData& row : rows) {
    // Returned as a copy. A day without a row and a day whose row lists no known race both come
    // back as an empty list.
    if (row.Day == day) return row.unitRaceTypeList;
  }
  return {};
}

}  // namespace game
