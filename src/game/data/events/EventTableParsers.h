#pragma once
// The event table parsers. The families that share a row shape (packages, pass levels, progress
// rewards, quests, roulette slots) are one parser each, named per event; every enumeration field
// they test falls back as listed and logs "[<parser>] 유효하지 않은 <field>: <value> (<key>=<id>)".
//
//   packages     purchaseType -> Free; costType -> None (-1 accepted); shopCycleType -> Daily   key id
//   pass levels  firstRewardType, secondRewardType -> None                                  key level
//   progress     rewardType -> None                                                         key index
//   roulette     rewardType -> None                                                         key index
//   quests       condition -> None                                                   key eventquestID
//   event shop   eventType -> 0, productType -> 0, reward and cost currency -> None (-1 accepted),
//                shopCycleType -> Daily                                                    key itemID
// Every other field is copied. List forms keep row order and drop nothing unless stated.

#include <memory>
#include <string_view>
#include <vector>

#include "game/data/events/EventScheduleSO.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/data/events/EventTableRecords.h"
#include "game/data/events/InfinityCraftTableDataData.h"
#include "game/data/meta/JackpotTableRecords.h"
#include "game/data/TableParsing.h"

namespace game {

template <class Derived, class Record>
class EventPackageParser {
 public:
  static std::shared_ptr<Record> FromJson(const EventPackageDataJsonData& row) {
    auto record = std::make_shared<Record>();
    record->id = row.id;
    record->purchaseType = TableParsing::ValidOrLogged(row.purchaseType, EPurchaseType::Free, Key("purchaseType", row));
    record->rewardAmount = row.rewardAmount;
    record->isAd = row.isAd;
    record->costType = TableParsing::NoneOrValidLogged(row.costType, ECurrencyType::None, Key("costType", row));
    record->costAmount = row.costAmount;
    record->iapProductId = row.iapProductId;
    record->purchaseLimit = row.purchaseLimit;
    record->shopCycleType = TableParsing::ValidOrLogged(row.shopCycleType, EShopCycleType::Daily, Key("shopCycleType", row));
    return record;
  }
  static std::vector<std::shared_ptr<Record>> FromJsonList(const std::vector<EventPackageDataJsonData>& rows) {
    return TableParsing::ConvertRows(rows, &FromJson);
  }

 private:
  static TableParsing::FieldContext Key(std::string_view field, const EventPackageDataJsonData& row) {
    return {Derived::NAME, field, "id", row.id};
  }
};

template <class Derived, class Record>
class EventPassParser {
 public:
  static std::shared_ptr<Record> FromJson(const EventPassDataJsonData& row) {
    auto record = std::make_shared<Record>();
    record->level = row.level;
    record->firstRewardType = TableParsing::NoneOrValidLogged(row.firstRewardType, ECurrencyType::None,
                                                              {Derived::NAME, "firstRewardType", "level", row.level});
    record->firstRewardValue = row.firstRewardValue;
    record->secondRewardType = TableParsing::NoneOrValidLogged(row.secondRewardType, ECurrencyType::None,
                                                               {Derived::NAME, "secondRewardType", "level", row.level});
    record->secondRewardValue = row.secondRewardValue;
    record->battlePassLevelXP = row.battlePassLevelXP;
    return record;
  }
  static std::vector<std::shared_ptr<Record>> FromJsonList(const std::vector<EventPassDataJsonData>& rows) {
    return TableParsing::ConvertRows(rows, &FromJson);
  }
};

template <class Derived, class Record>
class EventProgressParser {
 public:
  static std::shared_ptr<Record> FromJson(const EventProgressDataJsonData& row) {
    auto record = std::make_shared<Record>();
    record->index = row.index;
    record->requiredTickets = row.requiredTickets;
    record->rewardType =
        TableParsing::NoneOrValidLogged(row.rewardType, ECurrencyType::None, {Derived::NAME, "rewardType", "index", row.index});
    record->rewardAmount = row.rewardAmount;
    record->loop = row.loop;
    return record;
  }
  static std::vector<std::shared_ptr<Record>> FromJsonList(const std::vector<EventProgressDataJsonData>& rows) {
    return TableParsing::ConvertRows(rows, &FromJson);
  }
};

template <class Derived, class Record>
class EventQuestParser {
 public:
  static std::shared_ptr<Record> FromJson(const EventQuestDataJsonData& row) {
    auto record = std::make_shared<Record>();
    Fill(*record, row, Derived::NAME);
    return record;
  }
  static std::vector<std::shared_ptr<Record>> FromJsonList(const std::vector<EventQuestDataJsonData>& rows) {
    return TableParsing::ConvertRows(rows, [](const EventQuestDataJsonData& row) { return Derived::FromJson(row); });
  }

 protected:
  static void Fill(EventQuestDataSO& record, const EventQuestDataJsonData& row, std::string_view parser) {
    record.eventquestID = row.eventquestID;
    record.questName = row.questName;
    record.condition = TableParsing::ValidOrLogged(row.condition, EDailyQuestCondition::None,
                                                   {parser, "condition", "eventquestID", row.eventquestID});
    record.requiredValue = row.requiredValue;
    record.rewardAmount = row.rewardAmount;
    record.passExp = row.passExp;
  }
};

// A converter of one event table: its family's conversion under its own name (the name its logs
// give); the event asset folders declare theirs with it too.
#define VORDAN_EVENT_PARSER_(Name, Family, Record)                    \
  class Name : public Family<Name, Record> {                          \
   public:                                                            \
    static constexpr std::string_view NAME = #Name;                   \
  };

VORDAN_EVENT_PARSER_(BurgerPyramidPackageDataSOParser, EventPackageParser, BurgerPyramidPackageDataSO)
VORDAN_EVENT_PARSER_(LuckyRollPackageDataSOParser, EventPackageParser, LuckyRollPackageDataSO)
VORDAN_EVENT_PARSER_(BurgerPyramidPassDataSOParser, EventPassParser, BurgerPyramidPassDataSO)
VORDAN_EVENT_PARSER_(LuckyMinionPassDataSOParser, EventPassParser, LuckyMinionPassDataSO)
VORDAN_EVENT_PARSER_(LuckyRollPassDataSOParser, EventPassParser, LuckyRollPassDataSO)
VORDAN_EVENT_PARSER_(BurgerPyramidProgressDataSOParser, EventProgressParser, BurgerPyramidProgressDataSO)
VORDAN_EVENT_PARSER_(LuckyRollProgressRewardDataSOParser, EventProgressParser, LuckyRollProgressRewardDataSO)
VORDAN_EVENT_PARSER_(BurgerPyramidQuestDataSOParser, EventQuestParser, BurgerPyramidQuestDataSO)
VORDAN_EVENT_PARSER_(LuckyMinionQuestDataSOParser, EventQuestParser, LuckyMinionQuestDataSO)


// The lucky-roll quests serve both variants: with `isSecondVariant` a LuckyRoll2QuestDataSO.
class LuckyRollQuestDataSOParser : public EventQuestParser<LuckyRollQuestDataSOParser, LuckyRollQuestDataSO> {
 public:
  static constexpr std::string_view NAME = "LuckyRollQuestDataSOParser";
  static std::shared_ptr<LuckyRollQuestDataSO> FromJson(const EventQuestDataJsonData& row, bool isSecondVariant = false);
  static std::vector<std::shared_ptr<LuckyRollQuestDataSO>> FromJsonList(const std::vector<EventQuestDataJsonData>& rows,
                                                                         bool isSecondVariant = false) {
    return TableParsing::ConvertRows(rows, [isSecondVariant](const EventQuestDataJsonData& row) {
      return FromJson(row, isSecondVariant);
    });
  }
};

class BurgerPyramidTableSOParser {
 public:
  static std::shared_ptr<BurgerPyramidTableSO> FromJson(const BurgerPyramidTableJsonData& row);
  static std::vector<std::shared_ptr<BurgerPyramidTableSO>> FromJsonList(const std::vector<BurgerPyramidTableJsonData>& rows);
};

class LuckyMinionTableDataSOParser {
 public:
  static std::shared_ptr<LuckyMinionTableDataSO> FromJson(const LuckyMinionTableDataJsonData& row);
  static std::vector<std::shared_ptr<LuckyMinionTableDataSO>> FromJsonList(
      const std::vector<LuckyMinionTableDataJsonData>& rows);
};

class EventShopDataSOParser {
 public:
  static std::shared_ptr<EventShopDataSO> FromJson(const EventShopDataJsonData& row);
  static std::vector<std::shared_ptr<EventShopDataSO>> FromJsonList(const std::vector<EventShopDataJsonData>& rows);
};

// A row of no defined event kind gives null (no log) and is left out of the list.
class EventScheduleSOParser {
 public:
  // A null row logs "[EventScheduleSOParser] jsonData is null".
  static std::shared_ptr<EventScheduleSO> FromJson(const EventScheduleJson* row);
  // A null wrapper or one without "datas" logs "[EventScheduleSOParser] wrapper or datas is null".
  static std::vector<std::shared_ptr<EventScheduleSO>> FromJsonList(const EventScheduleListWrapper* wrapper);
};

// Pairs the currency names (exact letter case, or a decimal text of a defined code) with the
// amounts up to the shorter list; an invalid name is logged and skipped with its amount.
class InfinityCraftTableDataSOParser {
 public:
  static std::shared_ptr<InfinityCraftTableDataData> FromJson(const InfinityCraftTableDataJsonData& row);
  static std::vector<std::shared_ptr<InfinityCraftTableDataData>> FromJsonList(
      const std::vector<InfinityCraftTableDataJsonData>& rows);
};

// Plain copies (enumerations unchecked).
class JackpotPriceDataSOParser {
 public:
  static std::shared_ptr<JackpotPriceDataData> FromJson(const JackpotPriceDataJsonData& row);
};
class JackpotTableDataSOParser {
 public:
  static std::shared_ptr<JackpotTableData> FromJson(const JackpotTableJsonData& row);
};
class JackpotTargetDataSOParser {
 public:
  static std::shared_ptr<JackpotTargetDataData> FromJson(const JackpotTargetDataJsonData& row);
};

}  // namespace game
