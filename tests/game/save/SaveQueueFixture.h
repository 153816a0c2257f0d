#pragma once
// The save store over a scripted server manager, on the manual clock: the batch and single saves
// are recorded (key -> record text) and answered as the test scripts them; the load-all answers
// the items the test sets.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/GameDataService.h"
#include "game/server/ServerManager.h"
#include "game/ui/UITestScreens.h"

namespace test_save {

using Json = engine::json::Json;
using game::ESaveDataType;
using game::ServerObjectResponse;

enum class ReplyKind { Ok, Error, None, Hold };

class ScriptedServer : public game::ServerManager {
 public:
  void StartSession(bool loggedIn = true, bool newAccount = false) {
    _isServerInitialized = true;
    _isLoggedIn = loggedIn;
    _isNewAccount = newAccount;
  }
  void SetLoggedIn(bool loggedIn) { _isLoggedIn = loggedIn; }

  engine::Task<std::optional<ServerObjectResponse>> SaveGameDataBatchAsync(Json dataArray) override {
    std::map<std::string, std::string> batch;
    for (const Json& element : dataArray)
      for (const auto& [key, text] : element.items()) batch[key] = text.get<std::string>();
    batches.push_back(batch);
    return Answer();
  }
  engine::Task<std::optional<ServerObjectResponse>> SaveGameDataAsync(std::string key, std::string data) override {
    singles.push_back({key, data});
    return Answer();
  }
  engine::Task<std::optional<game::GameDataService::LoadAllReply>> LoadAllGameDataAsync() override {
    ++loadCalls;
    if (whileLoading) whileLoading();
    game::GameDataService::LoadAllReply reply;
    if (loadFails) return Ready(std::optional(game::GameDataService::LoadAllReply::MakeError("load failed")));
    reply.data = items;
    return Ready(std::optional(reply));
  }

  // Replies in call order; Ok once the script is empty.
  std::deque<ReplyKind> script;
  std::vector<std::map<std::string, std::string>> batches;
  std::vector<std::pair<std::string, std::string>> singles;
  std::vector<game::GameDataItem> items;
  bool loadFails = false;
  int32_t loadCalls = 0;
  std::function<void()> whileLoading;  // runs as each load of every record leaves
  engine::TaskCompletionSource<std::optional<ServerObjectResponse>> held;

 private:
  template <class T>
  static engine::Task<T> Ready(T value) {
    co_return value;
  }
  engine::Task<std::optional<ServerObjectResponse>> Answer() {
    ReplyKind kind = ReplyKind::Ok;
    if (!script.empty()) {
      kind = script.front();
      script.pop_front();
    }
    switch (kind) {
      case ReplyKind::Ok:
        return Ready(std::optional(ServerObjectResponse{}));
      case ReplyKind::Error:
        return Ready(std::optional(ServerObjectResponse::MakeError("server refused")));
      case ReplyKind::None:
        return Ready(std::optional<ServerObjectResponse>());
      case ReplyKind::Hold:
        held = {};
        return held.GetTask();
    }
    return Ready(std::optional<ServerObjectResponse>());
  }
};

class SaveQueueTest : public test_ui::BrokerTest {
 protected:
  void SetUp() override {
    BrokerTest::SetUp();
    broker.Subscribe<game::SaveStartedMessage>(this, std::function<void(const game::SaveStartedMessage&)>(
                                                         [this](const auto& m) { events.push_back("started:" + m.Operation); }));
    broker.Subscribe<game::SaveCompletedMessage>(
        this, std::function<void(const game::SaveCompletedMessage&)>(
                  [this](const auto& m) { events.push_back("completed:" + m.Operation); }));
    broker.Subscribe<game::SaveErrorMessage>(this, std::function<void(const game::SaveErrorMessage&)>([this](const auto& m) {
                                               events.push_back("error:" + m.Operation + ":" + m.ErrorMessage);
                                             }));
    server = engine::GameObject::Create("Server")->AddComponent<ScriptedServer>();
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
  }
  void TearDown() override {
    if (store && store->IsInitialized()) store->Cleanup();
    store.reset();
    BrokerTest::TearDown();
  }

  // An existing account with its three required records on the server.
  void GiveExistingAccount(int32_t gold = 100, int32_t playCount = 0) {
    server->items = {{"currency", Json{{"gold", gold}, {"gem", 0}, {"stamina", 0}}},
                     {"player", Json{{"level", 3}, {"totalGamePlayCount", playCount}}},
                     {"progress", Json::object()}};
  }
  // InitializeAsync to its end (the load included).
  void Initialize() {
    init = store->InitializeAsync();
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  }
  // Frames until pred holds; the load converts its records on a worker thread, whose result
  // reaches the main loop only after that thread has run, so each frame gives it a moment.
  bool PumpUntil(const std::function<bool()>& pred, int32_t maxFrames = 2000) {
    return RunUntilPosted(pred, maxFrames);
  }
  template <class T>
  T Await(engine::Task<T> task, int32_t frames = 600) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    return task.GetResult();
  }
  static std::shared_ptr<game::PlayerSaveDataType> Player(int32_t level) {
    auto player = std::make_shared<game::PlayerSaveDataType>();
    player->level = level;
    return player;
  }
  static int32_t LevelIn(const std::string& text) { return Json::parse(text)["level"].get<int32_t>(); }

  ScriptedServer* server = nullptr;
  std::shared_ptr<game::SaveDataManager> store;
  engine::Task<> init;
  std::vector<std::string> events;
};

}  // namespace test_save
