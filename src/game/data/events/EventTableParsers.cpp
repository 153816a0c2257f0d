/*
 * Turns parsed event rows into shared runtime records, one converter per table, and is where
 * integer codes and currency names become enumerations. A bad code meets one of three treatments:
 * the quest, roulette and shop converters log it and store a fallback, the schedule converter
 * rejects the whole row, and the jackpot converters cast it unchecked. The list forms run the
 * single-row converter over the rows in order; only the schedule has its own loop, because only
 * its converter can return null. Nothing is kept between calls, so tables can be converted in any
 * order.
 */
#include "game/data/events/EventTableParsers.h"

#include <algorithm>

#include "game/core/util/RLog.h"

namespace game {

std::shared_ptr<LuckyRollQuestDataSO> LuckyRollQuestDataSOParser::FromJson(const EventQuestDataJsonData& row,
                                                                         bool isSecondVariant) {
  // The second variant is held through a pointer to the first variant's type, so callers handle
  // one list type while the object keeps its own dynamic type.
  std::shared_ptr<LuckyRollQuestDataSO> record =
      isSecondVariant ? std::make_shared<LuckyRoll2QuestDataSO>() : std::make_shared<LuckyRollQuestDataSO>();
  // Fill writes through the common quest base, so both variants get the same fields and the same
  // condition fallback. NAME is this parser's own for both, so a log line does not tell which
  // variant the row came from.
  Fill(*record, row, NAME);
  return record;
}

std::shared_ptr<BurgerPyramidTableSO> BurgerPyramidTableSOParser::FromJson(const BurgerPyramidTableJsonData& row) {
  auto record = std::make_shared<BurgerPyramidTableSO>();
  record->index = row.index;
  record->floorType = row.floorType;
  record->slotIndex = row.slotIndex;
  // An invalid code costs only this field: the row stays in the table with None as its reward, and
  // its slot and weight are still copied.
  record->rewardType = TableParsing::NoneOrValidLogged(row.rewardType, ECurrencyType::None,
                                                       {"BurgerPyramidTableSOParser", "rewardType", "index", row.index});
  record->isSkinBox = row.isSkinBox;
  record->isTarget = row.isTarget;
  record->isAnnounce = row.isAnnounce;
  record->rewardBoxId = row.rewardBoxId;
  record->skinBoxName = row.skinBoxName;
  record->nextFloor = row.nextFloor;
  record->rewardAmount = row.rewardAmount;
  record->weight = row.weight;
  return record;
}

std::vector<std::shared_ptr<BurgerPyramidTableSO>> BurgerPyramidTableSOParser::FromJsonList(
    const std::vector<BurgerPyramidTableJsonData>& rows) {
  // The bare address works because FromJson has a single signature here; an overload would make it
  // ambiguous and call for a lambda, as the quest parsers use.
  return TableParsing::ConvertRows(rows, &FromJson);
}

// Only the reward code is checked. The other four fields are copied as they come, so a zero or
// negative weight reaches the record unchanged.
std::shared_ptr<LuckyMinionTableDataSO> LuckyMinionTableDataSOParser::FromJson(const LuckyMinionTableDataJsonData& row) {
  auto record = std::make_shared<LuckyMinionTableDataSO>();
  record->index = row.index;
  record->slotIndex = row.slotIndex;
  record->rewardType = TableParsing::NoneOrValidLogged(row.rewardType, ECurrencyType::None,
                                                       {"LuckyMinionTableDataSOParser", "rewardType", "index", row.index});
  record->rewardAmount = row.rewardAmount;
  record->weight = row.weight;
  return record;
}

std::vector<std::shared_ptr<LuckyMinionTableDataSO>> LuckyMinionTableDataSOParser::FromJsonList(
    const std::vector<LuckyMinionTableDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<EventShopDataSO> EventShopDataSOParser::FromJson(const EventShopDataJsonData& row) {
  // Binds the parser name and the row's itemID once, so the five checked fields below differ only
  // in the field name they log. It holds the row by reference and is used only within this call.
  auto key = [&row](std::string_view field) {
    return TableParsing::FieldContext{"EventShopDataSOParser", field, "itemID", row.itemID};
  };
  auto record = std::make_shared<EventShopDataSO>();
  record->itemID = row.itemID;
  record->order = row.order;
  record->eventType = TableParsing::ValidOrLogged(row.eventType, EEventType::FindGoldenZergling, key("eventType"));
  record->itemName = row.itemName;
  // The fallback keeps the row: an undefined code makes the item a Currency product, still listed
  // under its itemID with its amounts and limits.
  record->productType = TableParsing::ValidOrLogged(row.productType, EProductType::Currency, key("productType"));
  record->rewardCurrencyType =
      TableParsing::NoneOrValidLogged(row.rewardCurrencyType, ECurrencyType::None, key("rewardCurrencyType"));
  record->rewardAmount = row.rewardAmount;
  // Copied whatever the product type is, so a nonzero id alone does not mean that the item sells a
  // box.
  record->rewardBoxId = row.rewardBoxId;
  record->costType = TableParsing::NoneOrValidLogged(row.costType, ECurrencyType::None, key("costType"));
  record->costAmount = row.costAmount;
  record->purchaseLimit = row.purchaseLimit;
  record->shopCycleType = TableParsing::ValidOrLogged(row.shopCycleType, EShopCycleType::Daily, key("shopCycleType"));
  record->isActive = row.isActive;
  record->isFree = row.isFree;
  record->isAd = row.isAd;
  return record;
}

std::vector<std::shared_ptr<EventShopDataSO>> EventShopDataSOParser::FromJsonList(
    const std::vector<EventShopDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<EventScheduleSO> EventScheduleSOParser::FromJson(const EventScheduleJson* row) {
  if (row == nullptr) {
    RLog::LogError("[EventScheduleSOParser] jsonData is null");
    return nullptr;
  }
  // Tested before the cast below so that the record holds only defined kinds. There is no
  // fallback, since a substitute kind would put this row's season and time window on another
  // event's calendar.
  if (!TableParsing::IsDefinedValue<EEventType>(row->eventType)) return nullptr;
  auto record = std::make_shared<EventScheduleSO>();
  record->index = row->index;
  record->eventType = static_cast<EEventType>(row->eventType);
  record->seasonNumber = row->seasonNumber;
  record->unlockLevel = row->unlockLevel;
  record->unlockStage = row->unlockStage;
  record->startTimestamp = row->startTimestamp;
  record->endTimestamp = row->endTimestamp;
  return record;
}

std::vector<std::shared_ptr<EventScheduleSO>> EventScheduleSOParser::FromJsonList(const EventScheduleListWrapper* wrapper) {
  std::vector<std::shared_ptr<EventScheduleSO>> records;
  // Both cases return an empty list, the same result as a table with no rows; only the log tells
  // them apart.
  if (wrapper == nullptr || !wrapper->datas) {
    RLog::LogError("[EventScheduleSOParser] wrapper or datas is null");
    return records;
  }
  for (const auto& row : *wrapper->datas) {
    // An empty entry becomes a null pointer, which FromJson logs and rejects, so the list never
    // holds null. For example, the entries valid, null, undefined kind, valid give two records in
    // their original order and one log line.
    if (auto record = FromJson(row ? &*row : nullptr)) records.push_back(std::move(record));
  }
  return records;
}

std::shared_ptr<InfinityCraftTableDataData> InfinityCraftTableDataSOParser::FromJson(
    const InfinityCraftTableDataJsonData& row) {
  auto record = std::make_shared<InfinityCraftTableDataData>();
  record->index = row.index;
  record->startLevel = row.startLevel;
  record->endLevel = row.endLevel;
  record->sirenIndex = row.sirenIndex;
  record->LinkPID = row.LinkPID;
  record->isFree = row.isFree;
  record->isLoop = row.isLoop;
  // Stops at the shorter list, so each index read below exists in both. With three names and two
  // amounts, the third name is ignored without a log; if either list is empty, the record has no
  // pairs.
  const size_t pairs = std::min(row.currencyType.size(), row.amount.size());
  for (size_t i = 0; i < pairs; ++i) {
    std::optional<ECurrencyType> currency = TableParsing::ParseName<ECurrencyType>(row.currencyType[i], false);
    if (!currency) {
      TableParsing::LogInvalid({"InfinityCraftTableDataSOParser", "currencyType", "index", row.index},
                               row.currencyType[i]);
      // Leaves before both appends, which keeps the two output lists the same length and aligned
      // by index. With amounts 10, 20, 30 and a bad second name, the record holds the first and
      // third currencies with 10 and 30.
      continue;
    }
    record->currencyType.push_back(*currency);
    record->amount.push_back(row.amount[i]);
  }
  return record;
}

std::vector<std::shared_ptr<InfinityCraftTableDataData>> InfinityCraftTableDataSOParser::FromJsonList(
    const std::vector<InfinityCraftTableDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<JackpotPriceDataData> JackpotPriceDataSOParser::FromJson(const JackpotPriceDataJsonData& row) {
  auto record = std::make_shared<JackpotPriceDataData>();
  record->index = row.index;
  record->productId = row.productId;
  // The cast neither replaces nor logs a code without an enumerator, so readers of the record can
  // meet a target outside the named ones.
  record->target = static_cast<ETargetItemType>(row.target);
  return record;
}

std::shared_ptr<JackpotTableData> JackpotTableDataSOParser::FromJson(const JackpotTableJsonData& row) {
  auto record = std::make_shared<JackpotTableData>();
  record->index = row.index;
  record->target = static_cast<ETargetItemType>(row.target);
  record->startLevel = row.startLevel;
  record->endLevel = row.endLevel;
  // Unlike the reward currencies of the event tables above, an undefined code is not turned into
  // None here; it stays in the record as it was read.
  record->currencyType = static_cast<ECurrencyType>(row.currencyType);
  record->isSkinBox = row.isSkinBox;
  record->rewardBoxId = row.rewardBoxId;
  record->amount = row.amount;
  record->weight = row.weight;
  return record;
}

std::shared_ptr<JackpotTargetDataData> JackpotTargetDataSOParser::FromJson(const JackpotTargetDataJsonData& row) {
  auto record = std::make_shared<JackpotTargetDataData>();
  record->season = row.season;
  record->target = static_cast<ETargetItemType>(row.target);
  return record;
}

}  // namespace game
