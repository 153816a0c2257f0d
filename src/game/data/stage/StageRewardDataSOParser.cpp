/*
 * Reads the whole treasure-box text into runtime records, reporting failures through the log and
 * an empty list instead of an exception. The text is parsed into the wrapper, then each row goes
 * through the single-row conversion. Read errors and standard exceptions thrown during conversion
 * meet in one handler, so a caller gets either the converted rows or none.
 */
#include "game/data/stage/StageRewardDataSOParser.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "game/core/util/RLog.h"

namespace game {

// Taking a pointer lets a missing row be told apart from a row of zeros: the first gives null, the
// second a record with zero counts.
std::shared_ptr<StageRewardDataSO> StageRewardDataSOParser::FromJson(const StageRewardDataJson* row) {
  if (row == nullptr) {
    RLog::LogError("[StageRewardDataSOParser] JSON 데이터가 null입니다.");
    return nullptr;
  }
  auto record = std::make_shared<StageRewardDataSO>();
  record->stageID = row->stageID;
  // Types are cast without a range check, and each count is copied next to its type. A slot with
  // count 0 is still copied, so the record always carries all nine pairs.
  record->firstClearTreasureType1 = static_cast<ECurrencyType>(row->firstClearTreasureType1);
  record->firstClearTreasureCount1 = row->firstClearTreasureCount1;
  record->firstClearTreasureType2 = static_cast<ECurrencyType>(row->firstClearTreasureType2);
  record->firstClearTreasureCount2 = row->firstClearTreasureCount2;
  record->firstClearTreasureType3 = static_cast<ECurrencyType>(row->firstClearTreasureType3);
  record->firstClearTreasureCount3 = row->firstClearTreasureCount3;
  record->healthOverClearTreasureType1 = static_cast<ECurrencyType>(row->healthOverClearTreasureType1);
  record->healthOverClearTreasureCount1 = row->healthOverClearTreasureCount1;
  record->healthOverClearTreasureType2 = static_cast<ECurrencyType>(row->healthOverClearTreasureType2);
  record->healthOverClearTreasureCount2 = row->healthOverClearTreasureCount2;
  record->healthOverClearTreasureType3 = static_cast<ECurrencyType>(row->healthOverClearTreasureType3);
  record->healthOverClearTreasureCount3 = row->healthOverClearTreasureCount3;
  record->perfectClearTreasureType1 = static_cast<ECurrencyType>(row->perfectClearTreasureType1);
  record->perfectClearTreasureCount1 = row->perfectClearTreasureCount1;
  record->perfectClearTreasureType2 = static_cast<ECurrencyType>(row->perfectClearTreasureType2);
  record->perfectClearTreasureCount2 = row->perfectClearTreasureCount2;
  record->perfectClearTreasureType3 = static_cast<ECurrencyType>(row->perfectClearTreasureType3);
  record->perfectClearTreasureCount3 = row->perfectClearTreasureCount3;
  return record;
}

std::vector<std::shared_ptr<StageRewardDataSO>> StageRewardDataSOParser::ParseJsonToSOList(std::string_view jsonText) {
  std::vector<std::shared_ptr<StageRewardDataSO>> records;
  // Empty text is handled before parsing so that it gets its own log message instead of a parse
  // error.
  if (jsonText.empty()) {
    RLog::LogError("[StageRewardDataSOParser] JSON 문자열이 비어있습니다.");
    return records;
  }
  try {
    engine::json::JsonError error;
    auto wrapper = engine::json::FromJsonText<StageRewardDataListWrapper>(jsonText, &error);
    // Throwing here sends a read failure to the handler below, so it is logged in the same form as
    // an exception raised while converting rows.
    if (!wrapper) throw std::runtime_error(error.ToString());
    // Text that parses but has no rows is logged as an error too, yet it does not pass through the
    // handler and has no stack trace.
    if (wrapper->datas.empty()) {
      RLog::LogError("[StageRewardDataSOParser] JSON 파싱 실패 또는 데이터 없음");
      return records;
    }
    records.reserve(wrapper->datas.size());
    for (const StageRewardDataJson& row : wrapper->datas) {
      // The address points into the wrapper, which outlives the loop. FromJson copies the values,
      // so the records do not depend on the wrapper afterwards.
      if (auto record = FromJson(&row)) records.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    // The message, a line break and the stack trace.
    RLog::LogError(std::string("[StageRewardDataSOParser] JSON 파싱 오류: ") + e.what() + "\n" + RLog::StackTraceOf(e));
    // Rows converted before the failure are discarded, so a caller never mistakes part of the
    // table for the whole.
    records.clear();
  }
  return records;
}

}  // namespace game
