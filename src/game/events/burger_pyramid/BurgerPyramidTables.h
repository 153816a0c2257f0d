#pragma once
// The burger pyramid's balance tables, read one way: the synced server copy of the table store the
// reader holds (or, without one given, the one found now), else the shipped text
// "JsonFiles/<table>"; rows converted by the table's parser, rows it rejects dropped. A
// missing text, an empty table, text that is no JSON ("… 로드 실패: " with the reader's message)
// or an exception while reading gives no rows and one logged error naming the reader ("[<owner>] ...").

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/JsonHelper.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"

namespace game {

class BurgerPyramidTables {
 public:
  static constexpr const char* ROULETTE_TABLE = "BurgerPyramidTable";
  static constexpr const char* PROGRESS_TABLE = "BurgerPyramidProgressData";
  static constexpr const char* QUEST_TABLE = "BurgerPyramidQuestData";
  static constexpr const char* PASS_TABLE = "BurgerPyramidPassData";
  static constexpr const char* PACKAGE_TABLE = "BurgerPyramidPackageData";

  template <class JsonRow, class Parser>
  static auto Load(const std::string& owner, const std::string& table)
      -> std::vector<decltype(Parser::FromJson(std::declval<const JsonRow&>()))> {
    return Load<JsonRow, Parser>(owner, table, FindManagerQuietly<BalanceDataManager>());
  }

  // `balance` may be null: the shipped text only.
  template <class JsonRow, class Parser>
  static auto Load(const std::string& owner, const std::string& table, BalanceDataManager* balance)
      -> std::vector<decltype(Parser::FromJson(std::declval<const JsonRow&>()))> {
    using Row = decltype(Parser::FromJson(std::declval<const JsonRow&>()));
    std::vector<Row> rows;
    const std::string prefix = "[" + owner + "] ";
    try {
      auto text = TableSource::LoadText(balance, table);
      if (!text || text->text.empty()) {
        RLog::LogError(prefix + "Resources에서도 " + table + " JSON을 찾을 수 없습니다.");
        return rows;
      }
      // Text that is no JSON at all is a failed load, told apart from a table without records.
      std::string error;
      const std::optional<std::vector<JsonRow>> read = JsonHelper::TryFromJson<JsonRow>(text->text, &error);
      if (!read) {
        RLog::LogError(prefix + table + " 로드 실패: " + error);
        return rows;
      }
      const std::vector<JsonRow>& parsed = *read;
      if (parsed.empty()) {
        RLog::LogError(prefix + table + " JSON 파싱 실패 또는 데이터가 비어있습니다.");
        return rows;
      }
      for (const JsonRow& json : parsed)
        if (Row row = Parser::FromJson(json)) rows.push_back(std::move(row));
    } catch (...) {
      RLog::LogError(prefix + table + " 로드 실패: " + RLog::MessageOf(std::current_exception()));
      rows.clear();
    }
    return rows;
  }
};

}  // namespace game
