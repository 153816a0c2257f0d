/*
 * Saves one record or a batch of records, loads all of them and asks for a refresh, each through
 * SendAsync with its own endpoint and facade options. Both single-record saves meet in SaveAsync,
 * which differs between them only in options and log text. A save may carry a stamp of sequence
 * number and batch id; IsStaleSave and LastSaveSeqOf read the server's answer about that ordering
 * from the reply.
 */
#include "game/server/GameDataService.h"

#include <utility>

#include "engine/net/SaveOrdering.h"

namespace game {

using engine::json::Json;

namespace {

// Adds the stamp's members to a save body.
void StampSaveBody(Json& body, const SaveStamp& stamp) {
  // A sequence of zero or less marks an unstamped save, whose body then carries neither ordering
  // field.
  if (stamp.seq <= 0) return;
  body[std::string(engine::net::SAVE_SEQ_FIELD)] = stamp.seq;
  body[std::string(engine::net::BATCH_ID_FIELD)] = stamp.batchId;
}

}  // namespace

bool GameDataService::IsStaleSave(const std::optional<ObjectReply>& reply) {
  // The code counts only together with hasError, so neither a missing reply nor a successful one
  // is taken as stale.
  return reply && reply->hasError && reply->code == engine::net::STALE_SAVE_CODE;
}

int64_t GameDataService::LastSaveSeqOf(const ObjectReply& reply) {
  // Zero stands for "not given": no data, data that is not an object, a missing field, or a value
  // that is not an integer, such as the string "7".
  if (!reply.data || !reply.data->is_object()) return 0;
  auto seq = reply.data->find(std::string(engine::net::LAST_SAVE_SEQ_FIELD));
  return seq != reply.data->end() && seq->is_number_integer() ? seq->get<int64_t>() : 0;
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataAsync(std::string key,
                                                                                          std::string data,
                                                                                          SaveStamp stamp) {
  // This is a plain function, not a coroutine: it returns the task of SaveAsync itself, and the
  // arguments are moved into that call.
  return SaveAsync(std::move(key), std::move(data), false, std::move(stamp));
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataParallelAsync(std::string key,
                                                                                                  std::string data,
                                                                                                  SaveStamp stamp) {
  return SaveAsync(std::move(key), std::move(data), true, std::move(stamp));
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveAsync(std::string key, std::string data,
                                                                                  bool parallel, SaveStamp stamp) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  if (key.empty()) co_return Refuse<ObjectReply>("저장 키가 비어있습니다.", "Save key is empty");
  // Both option sets are compile-time constants; the parallel flag picks one of them when the
  // request is sent.
  constexpr RequestOptions serial = RequestOptions::Of(ServerFacade("SaveGameDataAsync"));
  constexpr RequestOptions beside = RequestOptions::Of(ServerFacade("SaveGameDataParallelAsync"));
  std::function<std::optional<Json>()> build = [key, data, stamp] {
    Json body = Json::object();
    body["key"] = key;
    // The data goes in as one JSON string and is not parsed here, so a record that is itself JSON
    // text arrives escaped inside the body.
    body["data"] = data;
    StampSaveBody(body, stamp);
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(SAVE_GAME_DATA_ENDPOINT, build,
                             parallel ? "게임 데이터 병렬 저장 오류: " : "게임 데이터 저장 오류: ", parallel ? beside : serial);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataBatchAsync(Json dataArray,
                                                                                               SaveStamp stamp) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  // Type and emptiness are both checked, because empty() is false for a number or a filled object,
  // which would otherwise be sent as the batch.
  if (!dataArray.is_array() || dataArray.empty())
    co_return Refuse<ObjectReply>("저장할 데이터가 비어있습니다.", "Data array is empty");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SaveGameDataBatchAsync"));
  // The array is moved into the builder, but each call copies it into the body. The captured
  // records and stamp stay intact, so a repeated call gives an identical body.
  std::function<std::optional<Json>()> build = [all = std::move(dataArray), stamp] {
    Json body = Json::object();
    body["allData"] = all;
    StampSaveBody(body, stamp);
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(SAVE_ALL_GAME_DATA_ENDPOINT, build, "게임 데이터 묶음 저장 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::LoadAllReply>> GameDataService::LoadAllGameDataAsync() {
  if (auto refused = RefuseIfUninitialized<LoadAllReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LoadAllGameDataAsync"));
  // The builder returns an empty object, not nullopt, so the body is {} and not absent.
  std::function<std::optional<Json>()> build = [] { return std::optional<Json>(Json::object()); };
  engine::Task<std::optional<LoadAllReply>> call =
      SendAsync<LoadAllReply>(LOAD_ALL_GAME_DATA_ENDPOINT, build, "모든 게임 데이터 로드 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::RefreshReply>> GameDataService::RefreshGameDataAsync() {
  if (auto refused = RefuseIfUninitialized<RefreshReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("RefreshGameDataAsync"));
  std::function<std::optional<Json>()> build = [] { return std::optional<Json>(Json::object()); };
  engine::Task<std::optional<RefreshReply>> call =
      SendAsync<RefreshReply>(GAME_REFRESH_ENDPOINT, build, "게임 상태 새로고침 오류: ", options);
  co_return co_await call;
}

}  // namespace game
