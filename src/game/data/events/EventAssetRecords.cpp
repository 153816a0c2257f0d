/*
 * Registers the decoders of the event asset folders and loads the package, pass and progress
 * reward tables of the two lucky roll variants. Each load registers the decoders, picks the table
 * name by variant and hands LoadServerTableThenAssets one function that converts text rows and one
 * that reads the asset folder. The folder is read only when the text gave no rows, so the two
 * sources are never mixed. Results are pointers to the common base record, which lets one return
 * type serve both variants and both sources.
 */
#include "game/data/events/EventAssetRecords.h"

#include "game/core/util/JsonHelper.h"
#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/TableSource.h"
#include "game/data/events/EventTableParsers.h"

namespace game {

namespace {

// The converters of the asset folders, named as their logs name them.
VORDAN_EVENT_PARSER_(CurtainCallPackageDataSOParser, EventPackageParser, CurtainCallPackageDataSO)
VORDAN_EVENT_PARSER_(LuckyRoll2PackageDataSOParser, EventPackageParser, LuckyRoll2PackageDataSO)
VORDAN_EVENT_PARSER_(LuckyCapsulePackageDataSOParser, EventPackageParser, LuckyCapsulePackageDataSO)
VORDAN_EVENT_PARSER_(LuckyMinionPackageDataSOParser, EventPackageParser, LuckyMinionPackageDataSO)
VORDAN_EVENT_PARSER_(WastelandRevivalEventPackageDataSOParser, EventPackageParser, WastelandRevivalEventPackageDataSO)
VORDAN_EVENT_PARSER_(LuckyRoll2PassDataSOParser, EventPassParser, LuckyRoll2PassDataSO)
VORDAN_EVENT_PARSER_(WastelandRevivalPassDataSOParser, EventPassParser, WastelandRevivalPassDataSO)
VORDAN_EVENT_PARSER_(LuckyRoll2ProgressRewardDataSOParser, EventProgressParser, LuckyRoll2ProgressRewardDataSO)
VORDAN_EVENT_PARSER_(LuckyCapsuleProgressRewardDataSOParser, EventProgressParser, LuckyCapsuleProgressRewardDataSO)
VORDAN_EVENT_PARSER_(LuckyMinionProgressDataSOParser, EventProgressParser, LuckyMinionProgressDataSO)
VORDAN_EVENT_PARSER_(CurtainCallQuestDataSOParser, EventQuestParser, CurtainCallQuestDataSO)
VORDAN_EVENT_PARSER_(WastelandRevivalQuestDataSOParser, EventQuestParser, WastelandRevivalQuestDataSO)

// An asset folder whose files keep the text row's keys, read through the row's converter.
template <class Parser, class Record, class Row>
void RegisterEventRowAsset() {
  // Parser is a template argument, so the lambda captures nothing. Record types with the same Row
  // share one set of file keys and differ only in the converter that builds them.
  RegisterRowDataAssetOnce<Record, Row>([](const Row& row) { return Parser::FromJson(row); });
}

template <class Base, class Record>
std::vector<std::shared_ptr<Base>> LoadEventAssetsAt(engine::AssetDatabase& db, const std::string& folder) {
  std::vector<std::shared_ptr<Base>> rows;
  // Null entries are left out, and each remaining pointer is moved into one to Base, so folders of
  // different record types give the same vector type.
  for (std::shared_ptr<Record>& row : db.LoadAll<Record>(folder)) {
    if (row) rows.push_back(std::move(row));
  }
  return rows;
}

template <class Base, class Record>
std::vector<std::shared_ptr<Base>> LoadEventFolderAs(engine::AssetDatabase& db, std::string_view tableName) {
  // For tables whose folder follows from their name; a caller with a path of its own uses
  // LoadEventAssetsAt directly.
  return LoadEventAssetsAt<Base, Record>(db, EventAssetTables::Folder(tableName));
}

// The rows of the table's text (server copy, else the shipped file; an empty text counts as none)
// through `parse`; when that gives none, the table's asset folder. A text that holds no row list is
// logged under `owner`; with a `readErrorLog`, a text that cannot be read at all is logged under
// `owner` as that text followed by the reader's message instead.
template <class Base, class Row, class Parse, class LoadAssets>
std::vector<std::shared_ptr<Base>> LoadServerTableThenAssets(BalanceDataManager* store, engine::AssetDatabase& db,
                                                             std::string_view tableName, std::string_view owner,
                                                             Parse parse, LoadAssets loadAssets,
                                                             std::string_view readErrorLog = {}) {
  std::vector<std::shared_ptr<Base>> rows;
  // LoadText settles on one text before anything is parsed. When a server text turns out
  // unreadable or without rows, the shipped text is therefore not tried; the asset folder comes
  // next.
  std::optional<TableSource::Text> text = TableSource::LoadText(store, tableName, db);
  if (text && !text->text.empty()) {
    std::vector<Row> read;
    bool unreadable = false;
    // Without a readErrorLog this function does not tell an unreadable text from an empty one:
    // whenever FromJson gives no rows, the common message below is logged.
    if (readErrorLog.empty()) {
      read = JsonHelper::FromJson<Row>(text->text);
    } else {
      std::string error;
      std::optional<std::vector<Row>> parsed = JsonHelper::TryFromJson<Row>(text->text, &error);
      // Remembers the failure so that it is logged once, with the reader's message, and not a
      // second time as a text without rows.
      unreadable = !parsed;
      // The three parts are joined without a separator, so readErrorLog has to bring its own
      // leading space and closing colon, as " JSON 파싱 중 오류: " does.
      if (unreadable) RLog::LogError(std::string(owner) + std::string(readErrorLog) + error);
      else read = std::move(*parsed);
    }
    if (read.empty() && !unreadable)
      RLog::LogError(std::string(owner) + " JSON 파싱 실패 또는 데이터 없음: " + std::string(tableName));
    // The converted rows become Base pointers here. After an unreadable text read is still empty,
    // so parse is given no rows. Should parse leave out every row it gets, nothing is logged and
    // the folder is used.
    for (auto& row : parse(read)) rows.push_back(std::move(row));
  }
  // One row from the text is enough to keep the folder out, so a short server table is not filled
  // up from the assets.
  if (!rows.empty()) return rows;
  return loadAssets(db, tableName);
}

}  // namespace

// Runs at the start of each load below, so it has to bear repeated calls; the Once helpers are
// what it relies on for that. A new asset type that keeps the text row's keys needs a line in the
// first block and a parser with a static FromJson.
void EventAssetTables::RegisterAssetLoaders() {
  RegisterEventRowAsset<CurtainCallPackageDataSOParser, CurtainCallPackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<LuckyRollPackageDataSOParser, LuckyRollPackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<BurgerPyramidPackageDataSOParser, BurgerPyramidPackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<LuckyRoll2PackageDataSOParser, LuckyRoll2PackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<LuckyCapsulePackageDataSOParser, LuckyCapsulePackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<LuckyMinionPackageDataSOParser, LuckyMinionPackageDataSO, EventPackageDataJsonData>();
  RegisterEventRowAsset<WastelandRevivalEventPackageDataSOParser, WastelandRevivalEventPackageDataSO,
                        EventPackageDataJsonData>();
  RegisterEventRowAsset<LuckyRollPassDataSOParser, LuckyRollPassDataSO, EventPassDataJsonData>();
  RegisterEventRowAsset<LuckyRoll2PassDataSOParser, LuckyRoll2PassDataSO, EventPassDataJsonData>();
  RegisterEventRowAsset<WastelandRevivalPassDataSOParser, WastelandRevivalPassDataSO, EventPassDataJsonData>();
  RegisterEventRowAsset<LuckyRollProgressRewardDataSOParser, LuckyRollProgressRewardDataSO,
                        EventProgressDataJsonData>();
  RegisterEventRowAsset<LuckyRoll2ProgressRewardDataSOParser, LuckyRoll2ProgressRewardDataSO,
                        EventProgressDataJsonData>();
  RegisterEventRowAsset<LuckyCapsuleProgressRewardDataSOParser, LuckyCapsuleProgressRewardDataSO,
                        EventProgressDataJsonData>();
  RegisterEventRowAsset<LuckyMinionProgressDataSOParser, LuckyMinionProgressDataSO, EventProgressDataJsonData>();
  RegisterEventRowAsset<CurtainCallQuestDataSOParser, CurtainCallQuestDataSO, EventQuestDataJsonData>();
  RegisterEventRowAsset<WastelandRevivalQuestDataSOParser, WastelandRevivalQuestDataSO, EventQuestDataJsonData>();

  // These assets are decoded straight into their data record, with no row converter between. The
  // three table types share LuckyRollTableData but are registered apart, since the decoder is tied
  // to the asset type.
  RegisterJsonDataAssetOnce<CurtainCallPassDataSO, CurtainCallPassData>();
  RegisterJsonDataAssetOnce<CurtainCallPercentageDataSO, CurtainCallPercentageData>();
  RegisterJsonDataAssetOnce<CurtainCallProgressDataSO, CurtainCallProgressData>();
  RegisterJsonDataAssetOnce<CurtainCallRankingDataSO, CurtainCallRankingData>();
  RegisterJsonDataAssetOnce<LuckyRollTableSO, LuckyRollTableData>();
  RegisterJsonDataAssetOnce<LuckyRoll2TableSO, LuckyRollTableData>();
  RegisterJsonDataAssetOnce<LuckyCapsuleTableSO, LuckyRollTableData>();
  RegisterJsonDataAssetOnce<EventOptionDataSO, EventOptionData>();
  RegisterJsonDataAssetOnce<GoldenZerglingSO, GoldenZerglingData>();
}

std::vector<std::shared_ptr<EventPackageDataSO>> EventAssetTables::LoadLuckyRollPackages(BalanceDataManager* store,
                                                                                         engine::AssetDatabase& db,
                                                                                         bool secondVariant) {
  // Comes first because the folder fallback may load these assets during this very call.
  RegisterAssetLoaders();
  // Text rows of both variants go through LuckyRollPackageDataSOParser; only the table name
  // differs. Callers should rely on EventPackageDataSO alone and not on LuckyRoll2PackageDataSO
  // being behind the pointer.
  return LoadServerTableThenAssets<EventPackageDataSO, EventPackageDataJsonData>(
      store, db, secondVariant ? "LuckyRoll2PackageData" : "LuckyRollPackageData", "[LRShopService]",
      [](const std::vector<EventPackageDataJsonData>& rows) { return LuckyRollPackageDataSOParser::FromJsonList(rows); },
      [secondVariant](engine::AssetDatabase& database, std::string_view table) {
        // Both branches must have one type for the conditional to compile, which they do because
        // the loaders return vectors of the base pointer.
        return secondVariant ? LoadEventFolderAs<EventPackageDataSO, LuckyRoll2PackageDataSO>(database, table)
                             : LoadEventFolderAs<EventPackageDataSO, LuckyRollPackageDataSO>(database, table);
      },
      " JSON 파싱 중 오류: ");
}

std::vector<std::shared_ptr<EventPassDataSO>> EventAssetTables::LoadLuckyRollPass(BalanceDataManager* store,
                                                                                  engine::AssetDatabase& db,
                                                                                  bool secondVariant) {
  RegisterAssetLoaders();
  // Takes the same path as the packages: one parser for the text of either variant, and a record
  // type chosen by variant for the folder. Failures are logged under the pass service's name.
  return LoadServerTableThenAssets<EventPassDataSO, EventPassDataJsonData>(
      store, db, secondVariant ? "LuckyRoll2PassData" : "LuckyRollPassData", "[LRPassService]",
      [](const std::vector<EventPassDataJsonData>& rows) { return LuckyRollPassDataSOParser::FromJsonList(rows); },
      [secondVariant](engine::AssetDatabase& database, std::string_view table) {
        // The record type has to match the folder that the table name leads to, so both are chosen
        // by the same flag.
        return secondVariant ? LoadEventFolderAs<EventPassDataSO, LuckyRoll2PassDataSO>(database, table)
                             : LoadEventFolderAs<EventPassDataSO, LuckyRollPassDataSO>(database, table);
      },
      " JSON 파싱 중 오류: ");
}

std::vector<std::shared_ptr<EventProgressDataSO>> EventAssetTables::LoadLuckyRollProgressRewards(
    BalanceDataManager* store, engine::AssetDatabase& db, bool secondVariant, std::string_view assetPath) {
  RegisterAssetLoaders();
  // LoadEventAssetsAt takes a std::string, so the view is copied once here. The lambda below holds
  // the copy by reference, which works because it is called before this function returns.
  const std::string folder(assetPath);
  return LoadServerTableThenAssets<EventProgressDataSO, EventProgressDataJsonData>(
      store, db, secondVariant ? "LuckyRoll2ProgressRewardData" : "LuckyRollProgressRewardData",
      "[LuckyRollRouletteService]",
      [](const std::vector<EventProgressDataJsonData>& rows) {
        return LuckyRollProgressRewardDataSOParser::FromJsonList(rows);
      },
      [secondVariant, &folder](engine::AssetDatabase& database, std::string_view) {
        // The table name is ignored, and the folder is the caller's in both variants. assetPath
        // must therefore fit secondVariant: with true, the folder is searched for
        // LuckyRoll2ProgressRewardDataSO records. The path has no effect on the text, which is
        // still found by table name.
        return secondVariant ? LoadEventAssetsAt<EventProgressDataSO, LuckyRoll2ProgressRewardDataSO>(database, folder)
                             : LoadEventAssetsAt<EventProgressDataSO, LuckyRollProgressRewardDataSO>(database, folder);
      },
      " 진행도 보상 JSON 파싱 실패: ");
}

}  // namespace game
