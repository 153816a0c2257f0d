// libFuzzer target for the table text readers and parsers: any input read as a table text (wave,
// Ark stage, stage, skin drop, treasure-box, event and minion rows) must either read or fail with a reported
// error, never crash; every parsed wave and Ark stage has one count and one interval per enemy id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/util/Json.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/meta/MinionTableParsers.h"
#include "game/data/meta/SkinDropDataSOParser.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/data/stage/WaveDataSOParser.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (const auto& wave : game::WaveDataSOParser::FromJsonList(engine::json::ReadDatas<game::WaveDataJson>(text))) {
    Check(wave->enemyCounts.size() == wave->enemyIDs.size() || wave->enemyIDs.empty());
    Check(wave->spawnIntervals.size() == wave->enemyIDs.size() || wave->enemyIDs.empty());
  }
  for (const auto& stage :
       game::ArkStageDataSOParser::FromJsonList(engine::json::ReadDatas<game::ArkStageDataJson>(text))) {
    Check(stage->eliteEnemyCounts.size() == stage->eliteEnemyIDs.size() || stage->eliteEnemyIDs.empty());
  }
  for (const auto& stage : game::StageDataSOParser::FromJsonList(engine::json::ReadDatas<game::StageDataJsonData>(text))) {
    for (game::EUnitType unit : stage->recommands) Check(engine::EnumIsDefined(unit));
  }
  game::SkinDropDataSOParser::FromJsonList(engine::json::ReadDatas<game::SkinDropDataJsonData>(text));
  game::StageRewardDataSOParser::ParseJsonToSOList(text);
  for (const auto& row : engine::json::ReadDatas<game::InfinityCraftTableDataJsonData>(text)) {
    auto craft = game::InfinityCraftTableDataSOParser::FromJson(row);
    Check(craft->currencyType.size() == craft->amount.size());
  }
  if (auto schedule = engine::json::FromJsonText<game::EventScheduleListWrapper>(text)) {
    for (const auto& season : game::EventScheduleSOParser::FromJsonList(&*schedule)) {
      Check(engine::EnumIsDefined(season->eventType));
    }
  }
  game::EventShopDataSOParser::FromJsonList(engine::json::ReadDatas<game::EventShopDataJsonData>(text));
  game::BurgerPyramidPackageDataSOParser::FromJsonList(engine::json::ReadDatas<game::EventPackageDataJsonData>(text));
  game::MinionSkillDataSOParser::FromJsonList(engine::json::ReadDatas<game::MinionSkillDataJsonData>(text));
  return 0;
}
