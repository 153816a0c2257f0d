#pragma once
// The event spin records and winners lists: one mechanism (EventRecordService) with a route per
// event, and the five event services on it. A record call reports a win and a list call asks
// for a season's recent wins; the server answers both with a winners list. Every request is
// enciphered, makes 3 tries and waits for the request queue; replies come back as they came.
//
// Record body, keys in this order: "level", "profile_border", "profile_icon",
// "applied_pass_type", "select_count", "season_number", then "spins_since_last_jackpot" where the
// route sends it, then "rewardItem" {"item_id": text, "item_count": integer}. List body:
// {"season_number", "count"}, sent unchecked. A missing record is refused without a request
// where the route checks for it; a record without a prize (or a missing one where the route does
// not check) fails while the body is built: logged with the route's text and answered as an
// error reply carrying the failure.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/events/kit/EEventType.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/EventRecordRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// What differs between the events' record calls (one row per event, in the .cpp).
struct EventRecordRoute {
  std::string_view recordPath;
  std::string_view listPath;
  std::string_view recordErrorLog;  // followed by the failure's message
  std::string_view listErrorLog;
  std::string_view missingRecordLog;      // empty: no missing-record check
  std::string_view missingRecordMessage;
  bool sendsSpinsSinceLastJackpot = false;
};

class EventRecordService : public BaseServerService {
 public:
  using ListReply = ServerResponse<std::vector<EventRecordListItem>>;

  // The record body of a win (throws std::invalid_argument for a record without a prize).
  static engine::json::Json RecordBody(const EventRecordFields& record, std::optional<int32_t> spinsSinceLastJackpot);

 protected:
  // record: none when the caller passed none; spins: the record's count where it has one.
  engine::Task<std::optional<ListReply>> SendRouteRecordAsync(const EventRecordRoute& route,
                                                         std::optional<EventRecordFields> record,
                                                         std::optional<int32_t> spinsSinceLastJackpot,
                                                         RequestOptions options);
  engine::Task<std::optional<ListReply>> GetRouteListAsync(const EventRecordRoute& route, int32_t seasonNumber,
                                                            int32_t count, RequestOptions options);

  // The call of one record type: the record's fields and its spin count, if it has one.
  template <class Record>
  engine::Task<std::optional<ListReply>> SendTypedRecordAsync(const EventRecordRoute& route,
                                                              const std::optional<Record>& record,
                                                              RequestOptions options) {
    std::optional<EventRecordFields> fields;
    std::optional<int32_t> spins;
    if (record) {
      fields = static_cast<const EventRecordFields&>(*record);
      if constexpr (requires { record->spins_since_last_jackpot; }) spins = record->spins_since_last_jackpot;
    }
    return SendRouteRecordAsync(route, std::move(fields), spins, options);
  }
};

class EventZerglingService : public EventRecordService {
 public:
  static constexpr const char* ZERGLING_DRAW_RECORD_ENDPOINT = "/luckydraw/record";
  static constexpr const char* ZERGLING_DRAW_RECORD_SEARCH_ENDPOINT = "/luckydraw/getRank";
  engine::Task<std::optional<ListReply>> SendZerglingDrawRecordDataAsync(std::optional<EventZerglingRewardData> rewardData);
  engine::Task<std::optional<ListReply>> GetZerglingDrawRecordListAsync(int32_t seasonNumber, int32_t count);
};

class EventLuckyRollService : public EventRecordService {
 public:
  static constexpr const char* LUCKYROLL_RECORD_ENDPOINT = "/luckyroll/record";
  static constexpr const char* LUCKYROLL_RECORD_LIST_ENDPOINT = "/luckyroll/getRank";
  static constexpr const char* LUCKYROLL2_RECORD_ENDPOINT = "/luckyshot/record";
  static constexpr const char* LUCKYROLL2_RECORD_LIST_ENDPOINT = "/luckyshot/getRank";
  // isLuckyRoll2: the second lucky-roll event, on the "/luckyshot/" paths.
  engine::Task<std::optional<ListReply>> SendLuckyRollRecordAsync(std::optional<LuckyRollRecordRequest> recordData,
                                                                  bool isLuckyRoll2);
  engine::Task<std::optional<ListReply>> GetLuckyRollRecordListAsync(int32_t seasonNumber, int32_t count,
                                                                     bool isLuckyRoll2);
};

class EventBurgerPyramidService : public EventRecordService {
 public:
  static constexpr const char* BURGER_PYRAMID_RECORD_ENDPOINT = "/burgerpyramid/record";
  static constexpr const char* BURGER_PYRAMID_RECORD_LIST_ENDPOINT = "/burgerpyramid/getRank";
  engine::Task<std::optional<ListReply>> SendBurgerPyramidRecordAsync(std::optional<BurgerPyramidRecordRequest> recordData);
  engine::Task<std::optional<ListReply>> GetBurgerPyramidRecordListAsync(int32_t seasonNumber, int32_t count);
};

// The event type is accepted and ignored: path and body are the same for every value.
class EventLuckyCapsuleService : public EventRecordService {
 public:
  static constexpr const char* LUCKYCAPSULE_RECORD_ENDPOINT = "/luckycapsule/record";
  static constexpr const char* LUCKYCAPSULE_RECORD_LIST_ENDPOINT = "/luckycapsule/getRank";
  engine::Task<std::optional<ListReply>> SendRecordAsync(std::optional<LuckyCapsuleRecordRequest> recordData,
                                                         EEventType eventType);
  engine::Task<std::optional<ListReply>> GetRecordListAsync(int32_t seasonNumber, int32_t count, EEventType eventType);
};

class EventLuckyMinionService : public EventRecordService {
 public:
  static constexpr const char* LUCKYMINION_RECORD_ENDPOINT = "/luckyminion/record";
  static constexpr const char* LUCKYMINION_RECORD_LIST_ENDPOINT = "/luckyminion/getRank";
  engine::Task<std::optional<ListReply>> SendLuckyMinionRecordAsync(std::optional<LuckyMinionRecordRequest> recordData);
  engine::Task<std::optional<ListReply>> GetLuckyMinionRecordListAsync(int32_t seasonNumber, int32_t count);
};

}  // namespace game
