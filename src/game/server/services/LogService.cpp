#include "game/server/services/LogService.h"

#include <exception>

#include "game/core/managers/Managers.h"
#include "game/save/PlayerDataManager.h"

namespace game {

using engine::json::Json;

engine::Task<std::optional<LogService::ObjectReply>> LogService::SendLogAsync(std::string logType,
                                                                             std::optional<Json> data,
                                                                             bool sendDataAsString) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  if (logType.empty()) co_return Refuse<ObjectReply>("logType이 비어있습니다.", "logType is required");
  std::optional<Json> body;
  std::string failure;
  bool failed = false;
  try {
    Json record = data && data->is_object() ? std::move(*data) : Json::object();
    try {
      Managers* root = Managers::Instance();
      if (PlayerDataManager* player = root != nullptr ? root->GetManager<PlayerDataManager>() : nullptr)
        record["currentUserLevel"] = player->CurrentLevel();
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
    record["environment"] = "live";
    Json request = Json::object();
    request["logType"] = logType;
    request["data"] = sendDataAsString ? Json(record.dump()) : std::move(record);
    body = std::move(request);
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  if (failed) co_return Refuse<ObjectReply>("로그 전송 오류: " + failure, failure);
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendLogAsync"));
  std::function<std::optional<Json>()> build = [body] { return body; };
  engine::Task<std::optional<ObjectReply>> call = SendAsync<ObjectReply>(LOG_INSERT_ENDPOINT, build, "로그 전송 오류: ", options);
  co_return co_await call;
}

}  // namespace game
