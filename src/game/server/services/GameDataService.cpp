/*
 * Saves and loads the player's stored records and ties saves to the grant ledger. While a save's
 * body is built, the stamp and the grants held by the saved keys are added, and a callback is left
 * in a slot shared with the confirm function given to SendAsync. That function passes the server's
 * answer to the callback, which marks grants delivered in the ledger, so the builder has to run
 * before the confirmation can do anything. Loads send an empty object and take no part in this.
 */
#include "game/server/services/GameDataService.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/net/SaveOrdering.h"

namespace game {

using engine::json::Json;

namespace {

// Adds the stamp's members to a save body.
void StampSaveBody(Json& body, const SaveStamp& stamp) {
  // A sequence number of 0 or less means an unstamped save, and then the batch id is left out too.
  // With seq 1 both members are written, so the body holds both or neither.
  if (stamp.seq <= 0) return;
  body[std::string(engine::net::SAVE_SEQ_FIELD)] = stamp.seq;
  body[std::string(engine::net::BATCH_ID_FIELD)] = stamp.batchId;
}

// The keys of a batch's records ({"allData":[{key: text}, ...]}).
std::vector<std::string> KeysOfBatch(const Json& all) {
  std::vector<std::string> keys;
  for (const Json& element : all) {
    // One key is taken per element, matching the one-record-per-object form. For [{"a":"1"}, {},
    // 5, {"b":"2"}] the result is a and b. The empty test matters because begin() of an empty
    // object has no key to read.
    if (element.is_object() && !element.empty()) keys.push_back(element.begin().key());
  }
  return keys;
}

}  // namespace

// An absent reply is not stale, and the code counts just together with hasError, so a caller can
// tell an outdated save from other failures.
bool GameDataService::IsStaleSave(const std::optional<ObjectReply>& reply) {
  return reply && reply->hasError && reply->code == engine::net::STALE_SAVE_CODE;
}

// Yields 0 whenever there is no usable number: no data, data that is not an object, a missing
// field, or a value that is not an integer, such as "7" or 7.5. A caller cannot tell these cases
// from a server that really answered 0.
int64_t GameDataService::LastSaveSeqOf(const ObjectReply& reply) {
  if (!reply.data || !reply.data->is_object()) return 0;
  auto seq = reply.data->find(std::string(engine::net::LAST_SAVE_SEQ_FIELD));
  return seq != reply.data->end() && seq->is_number_integer() ? seq->get<int64_t>() : 0;
}

// Adds the applied grants these records hold to the save's body ("deliveredGrants", with the keys
// holding each), and returns what marks delivered those the server's answer names once it took the
// save (all of them, from a server whose answer names none).
std::function<void(const GameDataService::ObjectReply&)> GameDataService::ReportDeliveries(
    Json& body, const std::vector<std::string>& keys) const {
  // Without a manager, or with no deliveries for these keys, the body stays untouched and the
  // returned function is empty, so callers must test it before calling it.
  ServerManager* manager = _serverManager.Get();
  if (manager == nullptr) return {};
  const std::map<std::string, std::vector<std::string>> deliveries = manager->GrantLedger().DeliveriesFor(keys);
  if (deliveries.empty()) return {};
  // The same grants go out in two forms. If g1 is held by the keys a and b, the list contains g1
  // once and the holding object maps g1 to [a, b].
  std::vector<std::string> reported;
  Json holding = Json::object();
  for (const auto& [grantId, held] : deliveries) {
    reported.push_back(grantId);
    holding[grantId] = held;
  }
  body[std::string(engine::net::DELIVERED_GRANTS_FIELD)] = reported;
  body[std::string(engine::net::DELIVERED_GRANT_KEYS_FIELD)] = std::move(holding);
  // The callback runs after this method has returned, so it owns a copy of the reported ids and
  // asks its Ref for the manager again instead of keeping the raw pointer.
  return [manager = engine::Ref<ServerManager>(manager), reported](const ObjectReply& reply) {
    ServerManager* alive = manager.Get();
    if (alive == nullptr) return;
    // Starts from everything reported and narrows it if the answer has an array. With g1 and g2
    // reported, an answer without the field confirms both, ["g2","g9",4] confirms g2, and []
    // confirms none. Ids that were not reported are dropped, so an answer cannot confirm a grant
    // this save did not carry.
    std::vector<std::string> confirmed = reported;
    const std::string field(engine::net::DELIVERED_GRANTS_FIELD);
    if (reply.data && reply.data->is_object() && reply.data->contains(field) && reply.data->at(field).is_array()) {
      confirmed.clear();
      for (const Json& id : reply.data->at(field))
        if (id.is_string() && std::find(reported.begin(), reported.end(), id.get<std::string>()) != reported.end())
          confirmed.push_back(id.get<std::string>());
    }
    alive->GrantLedger().ConfirmDelivered(confirmed);
  };
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataAsync(std::string key,
                                                                                          std::string data,
                                                                                          SaveStamp stamp) {
  return SaveAsync(std::move(key), std::move(data), false, std::move(stamp));
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataParallelAsync(std::string key,
                                                                                                  std::string data,
                                                                                                  SaveStamp stamp) {
  return SaveAsync(std::move(key), std::move(data), true, std::move(stamp));
}

// Shared by the serial and the parallel save. The flag selects the options and the error text;
// path, body and grant reporting are the same for both.
engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveAsync(std::string key, std::string data,
                                                                                  bool parallel, SaveStamp stamp) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  if (key.empty()) co_return Refuse<ObjectReply>("저장 키가 비어있습니다.", "Save key is empty");
  constexpr RequestOptions serial = RequestOptions::Of(ServerFacade("SaveGameDataAsync"));
  constexpr RequestOptions beside = RequestOptions::Of(ServerFacade("SaveGameDataParallelAsync"));
  // What must be confirmed is known once the body is built, yet the confirm function is created
  // before that. The shared pointer lets both lambdas reach one slot; a plain captured copy would
  // leave the confirm side with an empty function.
  auto onSaved = std::make_shared<std::function<void(const ObjectReply&)>>();
  // The ledger is read when this runs, not when the save is requested. A repeated run replaces the
  // slot's content, so it matches the body built last. The lambda uses this, so the service must
  // still exist at that point.
  std::function<std::optional<Json>()> build = [this, key, data, stamp, onSaved] {
    Json body = Json::object();
    body["key"] = key;
    body["data"] = data;
    StampSaveBody(body, stamp);
    *onSaved = ReportDeliveries(body, {key});
    return std::optional<Json>(std::move(body));
  };
  std::function<void(const ObjectReply&)> confirm = [onSaved](const ObjectReply& reply) {
    // The slot is empty when the save carried no grants, and calling an empty std::function would
    // throw.
    if (*onSaved) (*onSaved)(reply);
  };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(SAVE_GAME_DATA_ENDPOINT, build,
                             parallel ? "게임 데이터 병렬 저장 오류: " : "게임 데이터 저장 오류: ", parallel ? beside : serial,
                             confirm);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::ObjectReply>> GameDataService::SaveGameDataBatchAsync(Json dataArray,
                                                                                               SaveStamp stamp) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  // Refuses any JSON value that is not an array, null and objects included, as well as []. The
  // elements themselves are not checked: KeysOfBatch skips odd ones when looking for grants, but
  // they are still sent.
  if (!dataArray.is_array() || dataArray.empty())
    co_return Refuse<ObjectReply>("저장할 데이터가 비어있습니다.", "Data array is empty");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SaveGameDataBatchAsync"));
  auto onSaved = std::make_shared<std::function<void(const ObjectReply&)>>();
  // The array is moved into the lambda, so dataArray must not be read after this line. Inside, it
  // is copied into the body rather than moved, which leaves it whole if the builder runs again.
  std::function<std::optional<Json>()> build = [this, all = std::move(dataArray), stamp, onSaved] {
    Json body = Json::object();
    body["allData"] = all;
    // One stamp covers the whole batch; its records get no sequence numbers of their own.
    StampSaveBody(body, stamp);
    *onSaved = ReportDeliveries(body, KeysOfBatch(all));
    return std::optional<Json>(std::move(body));
  };
  std::function<void(const ObjectReply&)> confirm = [onSaved](const ObjectReply& reply) {
    if (*onSaved) (*onSaved)(reply);
  };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(SAVE_ALL_GAME_DATA_ENDPOINT, build, "게임 데이터 묶음 저장 오류: ", options, confirm);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::LoadAllReply>> GameDataService::LoadAllGameDataAsync() {
  if (auto refused = RefuseIfUninitialized<LoadAllReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LoadAllGameDataAsync"));
  // The body is an empty object, not an absent one, since this request has no parameters.
  std::function<std::optional<Json>()> build = [] { return std::optional<Json>(Json::object()); };
  engine::Task<std::optional<LoadAllReply>> call =
      SendAsync<LoadAllReply>(LOAD_ALL_GAME_DATA_ENDPOINT, build, "모든 게임 데이터 로드 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<GameDataService::RefreshReply>> GameDataService::RefreshGameDataAsync() {
  if (auto refused = RefuseIfUninitialized<RefreshReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("RefreshGameDataAsync"));
  // Built like the full load, with an empty object, but answered in its own reply type from its
  // own endpoint.
  std::function<std::optional<Json>()> build = [] { return std::optional<Json>(Json::object()); };
  engine::Task<std::optional<RefreshReply>> call =
      SendAsync<RefreshReply>(GAME_REFRESH_ENDPOINT, build, "게임 상태 새로고침 오류: ", options);
  co_return co_await call;
}

}  // namespace game
