// libFuzzer target for the table text readers and parsers: any input, read as the text of each
// table the game parses (its {"datas":[...]} rows through the table's own parser, the whole text
// through a parser that takes text, or the rows alone where a manager reads them so), must either
// read or fail with a reported error, never crash or reach undefined behaviour; every parsed wave
// and Ark stage has one count and one interval per enemy id, and what the game works out from a
// row as it is read (a patrol row's stage increase, a guild level's effects) stays defined for
// any row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/data/meta/MinionPassTableParsers.h"
#include "game/data/meta/MinionTableParsers.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/data/meta/SkinDropDataSOParser.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageExtraRewardDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/data/stage/WaveDataSOParser.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/meta/packages/ClearPackageRecords.h"
#include "game/meta/packages/NewbiePackageRecords.h"
#include "game/modes/ark/ArkPatrolService.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// One input as the tables see it: its text, and the text parsed once (none when it is not JSON),
// from which each table's rows are read as ReadDatas reads them from the text.
struct TableInput {
  std::string_view text;
  std::optional<engine::json::Json> parsed;
};

template <class Row>
std::vector<Row> Datas(const TableInput& input) {
  if (!input.parsed) return {};
  auto rows = engine::json::FromJson<engine::json::DatasWrapper<Row>>(*input.parsed);
  return rows && rows->hasDatas ? std::move(rows->datas) : std::vector<Row>{};
}

// A table whose parser takes its rows: the rows of "datas" read as Row, then parsed.
template <class Row, auto Parse>
void Rows(const TableInput& input) {
  (void)Parse(Datas<Row>(input));
}

// A table whose parser takes one row at a time.
template <class Row, auto Parse>
void EachRow(const TableInput& input) {
  for (const Row& row : Datas<Row>(input)) (void)Parse(row);
}

// A table the game reads as rows alone (its manager works on the rows as read).
template <class Row>
void Plain(const TableInput& input) {
  (void)Datas<Row>(input);
}

// A table whose parser takes the whole text.
template <auto Parse>
void Text(const TableInput& input) {
  (void)Parse(input.text);
}

// The same for a parser that throws Error, as it says, for a text that is not JSON (its loader
// catches it).
template <auto Parse, class Error>
void ThrowingText(const TableInput& input) {
  try {
    (void)Parse(input.text);
  } catch (const Error&) {
  }
}

void Waves(const TableInput& input) {
  for (const auto& wave : game::WaveDataSOParser::FromJsonList(Datas<game::WaveDataJson>(input))) {
    Check(wave->enemyCounts.size() == wave->enemyIDs.size() || wave->enemyIDs.empty());
    Check(wave->spawnIntervals.size() == wave->enemyIDs.size() || wave->enemyIDs.empty());
  }
}

void ArkStages(const TableInput& input) {
  for (const auto& stage :
       game::ArkStageDataSOParser::FromJsonList(Datas<game::ArkStageDataJson>(input))) {
    Check(stage->eliteEnemyCounts.size() == stage->eliteEnemyIDs.size() || stage->eliteEnemyIDs.empty());
  }
}

void Stages(const TableInput& input) {
  for (const auto& stage : game::StageDataSOParser::FromJsonList(Datas<game::StageDataJsonData>(input))) {
    for (game::EUnitType unit : stage->recommands) Check(engine::EnumIsDefined(unit));
  }
}

void InfinityCrafts(const TableInput& input) {
  for (const auto& row : Datas<game::InfinityCraftTableDataJsonData>(input)) {
    auto craft = game::InfinityCraftTableDataSOParser::FromJson(row);
    Check(craft->currencyType.size() == craft->amount.size());
  }
}

void EventSchedules(const TableInput& input) {
  if (auto schedule = (input.parsed ? engine::json::FromJson<game::EventScheduleListWrapper>(*input.parsed) : std::nullopt)) {
    for (const auto& season : game::EventScheduleSOParser::FromJsonList(&*schedule)) {
      Check(engine::EnumIsDefined(season->eventType));
    }
  }
}

// The versioned minion pass throws std::runtime_error for a text that does not read; its loader
// catches it.
void MinionPassVersions(const TableInput& input) {
  try {
    for (const auto& row : game::MinionPassVersionDataSOParser::ParseAll(input.text)) {
      (void)game::MinionPassVersionDataSOParser::ConvertToMinionPassDataSO(row.get());
    }
  } catch (const std::runtime_error&) {
  }
}

// A patrol row's hourly increase at a few stages, as the patrol and the Ark patrol work it out.
void PatrolRows(const TableInput& input) {
  for (const auto& row : Datas<game::PatrolRewardData>(input)) {
    for (int32_t stage : {-1, 0, 1, 2, 999, INT32_MAX}) {
      (void)game::PatrolRewardDataSO::StageIncreaseAmount(row, stage);
      (void)game::ArkPatrolService::GetStageBonus(row, stage);
    }
  }
}

void RaceTowerStages(const TableInput& input) {
  (void)game::RaceTowerTableParsers::KeyStages(Datas<game::RaceTowerStageDataData>(input));
  (void)game::RaceTowerTableParsers::KeyWaves(Datas<game::RaceTowerWaveDataData>(input));
  const auto weeks =
      game::RaceTowerTableParsers::FromJsonList(Datas<game::RaceTowerWeeklyOpenRawData>(input));
  for (int32_t day : {0, 1, 7}) (void)game::RaceTowerTableParsers::GetOpenRaces(weeks, day);
}

// The lucky-roll quest rows serve both variants.
void LuckyRollQuests(const TableInput& input) {
  for (const auto& row : Datas<game::EventQuestDataJsonData>(input)) {
    (void)game::LuckyRollQuestDataSOParser::FromJson(row, false);
    (void)game::LuckyRollQuestDataSOParser::FromJson(row, true);
  }
}

using TableReader = void (*)(const TableInput&);

// Every table parser of the game, one entry each.
constexpr TableReader kTables[] = {
    &Waves,
    &ArkStages,
    &Stages,
    &InfinityCrafts,
    &EventSchedules,
    &MinionPassVersions,
    &PatrolRows,
    &RaceTowerStages,
    &Rows<game::SkinDropDataJsonData, &game::SkinDropDataSOParser::FromJsonList>,
    &Text<&game::StageRewardDataSOParser::ParseJsonToSOList>,
    &Rows<game::StageExtraRewardJsonData, &game::StageExtraRewardDataSOParser::FromJsonList>,
    &Rows<game::EventShopDataJsonData, &game::EventShopDataSOParser::FromJsonList>,
    &Rows<game::EventPackageDataJsonData, &game::BurgerPyramidPackageDataSOParser::FromJsonList>,
    &Rows<game::EventPackageDataJsonData, &game::LuckyRollPackageDataSOParser::FromJsonList>,
    &Rows<game::EventPassDataJsonData, &game::BurgerPyramidPassDataSOParser::FromJsonList>,
    &Rows<game::EventPassDataJsonData, &game::LuckyMinionPassDataSOParser::FromJsonList>,
    &Rows<game::EventPassDataJsonData, &game::LuckyRollPassDataSOParser::FromJsonList>,
    &Rows<game::EventProgressDataJsonData, &game::BurgerPyramidProgressDataSOParser::FromJsonList>,
    &Rows<game::EventProgressDataJsonData, &game::LuckyRollProgressRewardDataSOParser::FromJsonList>,
    &Rows<game::EventQuestDataJsonData, &game::BurgerPyramidQuestDataSOParser::FromJsonList>,
    &Rows<game::EventQuestDataJsonData, &game::LuckyMinionQuestDataSOParser::FromJsonList>,
    &LuckyRollQuests,
    &Rows<game::BurgerPyramidTableJsonData, &game::BurgerPyramidTableSOParser::FromJsonList>,
    &Rows<game::LuckyMinionTableDataJsonData, &game::LuckyMinionTableDataSOParser::FromJsonList>,
    &EachRow<game::JackpotPriceDataJsonData, &game::JackpotPriceDataSOParser::FromJson>,
    &EachRow<game::JackpotTableJsonData, &game::JackpotTableDataSOParser::FromJson>,
    &EachRow<game::JackpotTargetDataJsonData, &game::JackpotTargetDataSOParser::FromJson>,
    &Rows<game::MinionSkillDataJsonData, &game::MinionSkillDataSOParser::FromJsonList>,
    &Rows<game::MinionUpgradeDataJsonData, &game::MinionUpgradeDataSOParser::FromJsonList>,
    &Rows<game::UncommonMinionGradeDataJsonData, &game::UncommonMinionGradeDataSOParser::FromJsonList>,
    &Rows<game::RareMinionGradeDataJsonData, &game::RareMinionGradeDataSOParser::FromJsonList>,
    &Rows<game::EpicMinionGradeDataJsonData, &game::EpicMinionGradeDataSOParser::FromJsonList>,
    &Text<&game::MinionPassVersionScheduleSOParser::ParseList>,
    &ThrowingText<&game::BattlePassDataParser::ParseDailyBattlePassJson, game::BattlePassJsonError>,
    &ThrowingText<&game::BattlePassDataParser::ParseLevelBattlePassJson, game::BattlePassJsonError>,
    &ThrowingText<&game::BattlePassDataParser::ParseHordeBattlePassJson, game::BattlePassJsonError>,
    &ThrowingText<&game::BattlePassDataParser::ParseSkinBattlePassJson, game::BattlePassJsonError>,
    &ThrowingText<&game::BattlePassDataParser::ParseMinionBattlePassJson, game::BattlePassJsonError>,
    &Rows<game::CurrencyDataJsonData, &game::CurrencyDataSOParser::FromJsonList>,
    &Rows<game::CurrencySettingsDataSO, &game::CurrencySettingsDataSOParser::FromJsonList>,
    &Rows<game::StaminaSettingDataJsonData, &game::StaminaSettingDataSOParser::FromJsonList>,
    &Rows<game::StaminaPurchaseDataSO, &game::StaminaPurchaseDataSOParser::FromJsonList>,
    &Rows<game::RelicBoxDataJsonData, &game::RelicBoxDataSOParser::FromJsonList>,
    &EachRow<game::RelicUpgradeDataJsonData, &game::RelicUpgradeDataSOParser::FromJson>,
    &EachRow<game::RelicGachaConfigDataJsonData, &game::RelicGachaConfigDataParser::FromJson>,
    &EachRow<game::RelicDropTableJsonData, &game::RelicDropTableDataParser::FromJson>,
    &EachRow<game::RelicWeightDataJsonData, &game::RelicWeightDataParser::FromJson>,
    &EachRow<game::RelicRotateTableJsonData, &game::RelicRotateTableDataParser::FromJson>,
    &EachRow<game::RelicPityDataJsonData, &game::RelicPityDataParser::FromJson>,
    &Rows<game::EnemyDataJson, &game::EnemyDataSOConverter::FromJsonList>,
    &Rows<game::ClanDiscountDataJsonData, &game::GuildTableRules::FromJsonList>,
    &EachRow<game::ClanLevelDataData, &game::GuildTableRules::LevelEffects>,
    &EachRow<game::LimitedPackageData, &game::LimitedPackageDataExtensions::GetUnlockType>,
    &Plain<game::PassIDListData>,
    &Plain<game::RelicData>,
    &Plain<game::RelicSkillDataData>,
    &Plain<game::RelicRankupDataData>,
    &Plain<game::RaceTowerShopDataData>,
    &Plain<game::RaceTowerRewardDataData>,
    &Plain<game::RaceTowerAchieveDataRaw>,
    &Plain<game::NewbiePackageRewardData>,
    &Plain<game::ClearPackageRewardData>,
};

}  // namespace

// The parsers log every row they reject; the lines are dropped, not written per input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TableInput input{std::string_view(reinterpret_cast<const char*>(data), size), std::nullopt};
  input.parsed = engine::json::Parse(input.text);
  for (TableReader read : kTables) read(input);
  return 0;
}
