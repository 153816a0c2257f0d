/*
 * Sends spin records and fetches winners lists for five events through one mechanism driven by
 * constant route rows. A public send method picks a row and options and goes through
 * SendTypedRecordAsync, which reduces the event's record type to the common fields, into
 * SendRouteRecordAsync, where the checks are made and the body builder is set up. List methods go
 * to GetRouteListAsync with a row of the same table. An event is thus a row plus two thin methods,
 * and a change to the shared functions reaches all five.
 */
#include "game/server/services/EventRecordService.h"

#include <stdexcept>
#include <string>

namespace game {

using engine::json::Json;

namespace event_record_rows {

using Zergling = EventZerglingService;
using LuckyRoll = EventLuckyRollService;
using Burger = EventBurgerPyramidService;
using Capsule = EventLuckyCapsuleService;
using Minion = EventLuckyMinionService;

// This text does two jobs: it is logged on a refusal, and being non-empty is what turns on the
// missing-record check in SendRouteRecordAsync. Emptying it would switch the check off for the
// four rows that share it.
constexpr const char* RECORD_MISSING_LOG = "기록 데이터가 비어있습니다.";
constexpr const char* RECORD_MISSING_MESSAGE = "Record data is null";

// Rows are filled by position, in the member order of EventRecordRoute. The first six members have
// the same type, so two swapped texts would still compile and send a request to the wrong path or
// log the wrong words. The last value decides whether the spin count goes into the body.
constexpr EventRecordRoute ZERGLING_DRAW = {
    Zergling::ZERGLING_DRAW_RECORD_ENDPOINT, Zergling::ZERGLING_DRAW_RECORD_SEARCH_ENDPOINT,
    "저글링 이벤트 당첨 데이터 전송 오류: ",  "저글링 이벤트 당첨 데이터 리스트 조회 오류: ",
    "리워드 데이터가 비어있습니다.",          "Reward data is null",
    false};
constexpr EventRecordRoute LUCKY_ROLL = {LuckyRoll::LUCKYROLL_RECORD_ENDPOINT, LuckyRoll::LUCKYROLL_RECORD_LIST_ENDPOINT,
                                         "LuckyRoll 스핀 결과 기록 오류: ",  "LuckyRoll 당첨 기록 리스트 조회 오류: ",
                                         RECORD_MISSING_LOG, RECORD_MISSING_MESSAGE, true};
constexpr EventRecordRoute LUCKY_SHOT = {LuckyRoll::LUCKYROLL2_RECORD_ENDPOINT, LuckyRoll::LUCKYROLL2_RECORD_LIST_ENDPOINT,
                                         "LuckyShot 스핀 결과 기록 오류: ",  "LuckyShot 당첨 기록 리스트 조회 오류: ",
                                         RECORD_MISSING_LOG, RECORD_MISSING_MESSAGE, true};
// The closing false keeps the spin count out of the body, whatever the record type holds.
constexpr EventRecordRoute BURGER_PYRAMID = {
    Burger::BURGER_PYRAMID_RECORD_ENDPOINT, Burger::BURGER_PYRAMID_RECORD_LIST_ENDPOINT,
    "BurgerPyramid 스핀 결과 기록 오류: ", "BurgerPyramid 당첨 기록 리스트 조회 오류: ",
    RECORD_MISSING_LOG, RECORD_MISSING_MESSAGE, false};
// No missing-record check: a missing record fails while its body is built.
constexpr EventRecordRoute LUCKY_CAPSULE = {Capsule::LUCKYCAPSULE_RECORD_ENDPOINT,
                                            Capsule::LUCKYCAPSULE_RECORD_LIST_ENDPOINT,
                                            "LuckyCapsule 스핀 결과 기록 오류: ",
                                            "LuckyCapsule 당첨 기록 리스트 조회 오류: ",
                                            "",
                                            "",
                                            true};
constexpr EventRecordRoute LUCKY_MINION = {Minion::LUCKYMINION_RECORD_ENDPOINT, Minion::LUCKYMINION_RECORD_LIST_ENDPOINT,
                                           "LuckyMinion 스핀 결과 기록 오류: ", "LuckyMinion 당첨 기록 리스트 조회 오류: ",
                                           RECORD_MISSING_LOG, RECORD_MISSING_MESSAGE, true};

// The single place where the flag becomes a row, so a record and a list call with the same flag
// use the same event's paths. The reference stays valid after the return because both rows are
// namespace constants.
const EventRecordRoute& LuckyRollRoute(bool isLuckyRoll2) { return isLuckyRoll2 ? LUCKY_SHOT : LUCKY_ROLL; }

}  // namespace event_record_rows

// The prize is checked before any JSON is made, so a record without one throws instead of yielding
// a partial body. The other fields are copied without range checks.
Json EventRecordService::RecordBody(const EventRecordFields& record, std::optional<int32_t> spinsSinceLastJackpot) {
  if (!record.rewardItem) throw std::invalid_argument("rewardItem is null");
  Json body = Json::object();
  body["level"] = record.level;
  body["profile_border"] = record.profile_border;
  body["profile_icon"] = record.profile_icon;
  body["applied_pass_type"] = record.applied_pass_type;
  body["select_count"] = record.select_count;
  body["season_number"] = record.season_number;
  // The test is for presence, not value: a count of 0 is sent as 0, while an absent count leaves
  // the key out altogether.
  if (spinsSinceLastJackpot) body["spins_since_last_jackpot"] = *spinsSinceLastJackpot;
  Json reward = Json::object();
  reward["item_id"] = record.rewardItem->item_id;
  reward["item_count"] = record.rewardItem->item_count;
  body["rewardItem"] = std::move(reward);
  return body;
}

// This is a coroutine that takes the route by reference, so the route must outlive the task. The
// constant rows above do; a row built on a caller's stack might not. The record is taken by value
// and lives in the coroutine's own frame.
engine::Task<std::optional<EventRecordService::ListReply>> EventRecordService::SendRouteRecordAsync(
    const EventRecordRoute& route, std::optional<EventRecordFields> record, std::optional<int32_t> spinsSinceLastJackpot,
    RequestOptions options) {
  if (auto refused = RefuseIfUninitialized<ListReply>()) co_return refused;
  // A row with an empty log text skips this refusal, and a missing record then goes on to the
  // builder, which throws.
  if (!record && !route.missingRecordLog.empty())
    co_return Refuse<ListReply>(route.missingRecordLog, std::string(route.missingRecordMessage));
  // The route has the last word: a record with a count of 12 sends no count on a route whose flag
  // is false. A true flag cannot supply a count either, so a record type without one still sends
  // none.
  const std::optional<int32_t> spins = route.sendsSpinsSinceLastJackpot ? spinsSinceLastJackpot : std::nullopt;
  // Record and count are captured by copy, and RecordBody is static, so the builder needs neither
  // this object nor the coroutine's locals.
  std::function<std::optional<Json>()> build = [record, spins] {
    // Reached on routes without the missing-record check. Throwing here avoids dereferencing an
    // empty optional and gives the failure a message.
    if (!record) throw std::invalid_argument("record data is null");
    return std::optional<Json>(RecordBody(*record, spins));
  };
  engine::Task<std::optional<ListReply>> call =
      SendAsync<ListReply>(std::string(route.recordPath), build, std::string(route.recordErrorLog), options);
  co_return co_await call;
}

// Unlike the record path this is no coroutine: the route's texts are copied into strings before
// the task is returned, so the route is not needed afterwards.
engine::Task<std::optional<EventRecordService::ListReply>> EventRecordService::GetRouteListAsync(
    const EventRecordRoute& route, int32_t seasonNumber, int32_t count, RequestOptions options) {
  Json body = Json::object();
  body["season_number"] = seasonNumber;
  body["count"] = count;
  return CallAsync<ListReply>(std::string(route.listPath), FixedBody(std::move(body)), std::string(route.listErrorLog),
                              options);
}

// ---- the five events ----

engine::Task<std::optional<EventRecordService::ListReply>> EventZerglingService::SendZerglingDrawRecordDataAsync(
    std::optional<EventZerglingRewardData> rewardData) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendEventZerglingRewardDataAsync"));
  // SendTypedRecordAsync copies the common base part of the record, so a field that exists just in
  // the event's own type does not reach the body. The spin count is the exception, picked up where
  // the type has it.
  return SendTypedRecordAsync(event_record_rows::ZERGLING_DRAW, rewardData, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventZerglingService::GetZerglingDrawRecordListAsync(
    int32_t seasonNumber, int32_t count) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetEventZerglingRewardListAsync"));
  return GetRouteListAsync(event_record_rows::ZERGLING_DRAW, seasonNumber, count, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyRollService::SendLuckyRollRecordAsync(
    std::optional<LuckyRollRecordRequest> recordData, bool isLuckyRoll2) {
  // Both lucky-roll variants use the same options; the row chosen below is what separates their
  // paths and log texts.
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LuckyRollRecordAsync"));
  return SendTypedRecordAsync(event_record_rows::LuckyRollRoute(isLuckyRoll2), recordData, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyRollService::GetLuckyRollRecordListAsync(
    int32_t seasonNumber, int32_t count, bool isLuckyRoll2) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetLuckyRollRecordListAsync"));
  return GetRouteListAsync(event_record_rows::LuckyRollRoute(isLuckyRoll2), seasonNumber, count, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventBurgerPyramidService::SendBurgerPyramidRecordAsync(
    std::optional<BurgerPyramidRecordRequest> recordData) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("BurgerPyramidRecordAsync"));
  return SendTypedRecordAsync(event_record_rows::BURGER_PYRAMID, recordData, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventBurgerPyramidService::GetBurgerPyramidRecordListAsync(
    int32_t seasonNumber, int32_t count) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetBurgerPyramidRecordListAsync"));
  return GetRouteListAsync(event_record_rows::BURGER_PYRAMID, seasonNumber, count, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyCapsuleService::SendRecordAsync(
    std::optional<LuckyCapsuleRecordRequest> recordData, EEventType) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LuckyCapsuleRecordAsync"));
  // This row has no missing-record text, so an empty recordData is not refused up front but fails
  // when the body is built.
  return SendTypedRecordAsync(event_record_rows::LUCKY_CAPSULE, recordData, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyCapsuleService::GetRecordListAsync(
    int32_t seasonNumber, int32_t count, EEventType) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetLuckyCapsuleRecordListAsync"));
  return GetRouteListAsync(event_record_rows::LUCKY_CAPSULE, seasonNumber, count, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyMinionService::SendLuckyMinionRecordAsync(
    std::optional<LuckyMinionRecordRequest> recordData) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LuckyMinionRecordAsync"));
  return SendTypedRecordAsync(event_record_rows::LUCKY_MINION, recordData, options);
}

engine::Task<std::optional<EventRecordService::ListReply>> EventLuckyMinionService::GetLuckyMinionRecordListAsync(
    int32_t seasonNumber, int32_t count) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetLuckyMinionRecordListAsync"));
  // The list shares its row with the record call above, which keeps the two paths of the event
  // together.
  return GetRouteListAsync(event_record_rows::LUCKY_MINION, seasonNumber, count, options);
}

}  // namespace game
