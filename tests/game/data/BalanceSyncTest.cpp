// The balance-table sync against the loopback peer: the peer serves a folder of table texts by name
// and hash, the client keeps each table enciphered in <data dir>/BalanceData/<Name> with its hash
// and the saved list in the key-value store.
//
// The sync's service here sends each request straight to the peer (with a session token), so the
// sync's own rules are what is tested: what is asked, what is stored, what survives a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/crypto/CipherSettings.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/BalanceDataService.h"
#include "game/data/TableSource.h"
#include "game/server/SVCrypt.h"
#include "game/server/ServerManager.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Sends the service's requests to the peer and remembers them.
class PeerBalanceService final : public BalanceDataService {
 public:
  // One request as the sync made it, in order of sending. The names stay empty for a hash request.
  struct Sent {
    std::string path;
    Names names;
    bool skipQueueWait = false;
  };

  PeerBalanceService(testsupport::DevServerFixture& peer, std::string token) : _peer(peer), _token(std::move(token)) {}

  std::vector<Sent> sent;
  // The count of earlier data requests starts at 0, so -1 refuses none.
  int32_t failBatch = -1;  // index (0-based, among the data requests) of a batch the server refuses
  std::function<void(Json&)> editHashReply;  // changes the hash list before the client reads it
  std::function<void(Json&)> editDataReply;  // changes a download reply likewise

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& s : sent) paths.push_back(s.path);
    return paths;
  }

 protected:
  engine::Task<std::optional<ServerResponse<BalanceHashRows>>> PostHashListAsync(engine::json::Json body) override {
    // Recorded before it is sent, so a request that fails still shows up in the list.
    sent.push_back({std::string(GET_BALANCE_HASH_ENDPOINT), {}, false});
    Json envelope = Send(GET_BALANCE_HASH_ENDPOINT, std::move(body));
    if (editHashReply) editHashReply(envelope);
    co_return engine::json::FromJson<ServerResponse<BalanceHashRows>>(envelope);
  }
  engine::Task<std::optional<ServerResponse<BalanceDataRows>>> PostBalanceDataAsync(engine::json::Json body,
                                                                                   bool skipQueueWait) override {
    // Taken before the request is recorded, so the first data request has index 0; counted
    // afterwards, failBatch = 1 would refuse the first batch instead of the second.
    const int32_t index = DataRequests();
    // The names are copied out here because the body is moved away when it is sent.
    sent.push_back({std::string(GET_BALANCE_DATA_ENDPOINT), body["balanceNames"].get<Names>(), skipQueueWait});
    // A refused batch is recorded but does not reach the peer; the client sees an error response.
    if (index == failBatch) co_return ServerResponse<BalanceDataRows>::MakeError("batch refused");
    Json envelope = Send(GET_BALANCE_DATA_ENDPOINT, std::move(body));
    if (editDataReply) editDataReply(envelope);
    co_return engine::json::FromJson<ServerResponse<BalanceDataRows>>(envelope);
  }

 private:
  int32_t DataRequests() const {
    int32_t n = 0;
    for (const auto& s : sent) n += s.path == GET_BALANCE_DATA_ENDPOINT ? 1 : 0;
    return n;
  }
  // Posts with the session token. A reply without an envelope becomes JSON null, which the edit
  // hooks and the response reader then receive.
  Json Send(std::string_view path, Json body) {
    auto reply = _peer.Post(std::string(path), std::move(body), _token);
    return reply.envelope ? *reply.envelope : Json(nullptr);
  }
  // Held by reference, so the peer must outlive the service.
  testsupport::DevServerFixture& _peer;
  std::string _token;
};

// Puts a ready service in place and marks the manager as initialised, which spares the tests a
// real connection. Connecting again replaces the service.
class SyncServerManager final : public ServerManager {
 public:
  void Connect(std::shared_ptr<PeerBalanceService> service) {
    // Initialised with this manager before the pointer is moved into the member; after the move
    // the parameter is empty.
    service->InitializeAsync(this).Forget();
    _balanceDataService = std::move(service);
    _isServerInitialized = true;
  }
};

// Plays several runs of the game against one peer. A test calls StartPeer, then NewStore and Sync
// for each run; the data folder stays the same across runs, so what a run leaves on disk is what
// the next one finds.
class BalanceSyncTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::ResetDefault();
    // Decipher needs the pass phrase to read the cached files without going through the store.
    passPhrase = engine::crypto::LoadPassPhrase().value_or("");
    ASSERT_FALSE(passPhrase.empty());
  }
  void TearDown() override {
    // The store is released before the engine is torn down, because it was given a server manager
    // that lives on a game object.
    store.reset();
    EngineTest::TearDown();
    engine::Prefs::ResetDefault();
  }

  // The peer over `folder` (empty: the shipped assets/JsonFiles).
  void StartPeer(const std::filesystem::path& folder = {}) {
    devserver::DevServerOptions options;
    options.balanceTablesDir = folder.string();
    peer = std::make_unique<testsupport::DevServerFixture>(options);
    token = peer->LoginAsGuest("balance-sync-device");
    ASSERT_FALSE(token.empty());
  }

  // A fresh store (as in a new run of the game) on the same data folder, with a fresh service.
  BalanceDataManager& NewStore() {
    // The server object is created once and reused by later runs; only its service is replaced.
    // The peer is dereferenced just below, so StartPeer has to come first.
    if (!server) server = engine::GameObject::Create("Server")->AddComponent<SyncServerManager>();
    service = std::make_shared<PeerBalanceService>(*peer, token);
    server->Connect(service);
    engine::Prefs::ResetDefault();  // read the store's file again, as a new run does
    store = std::make_shared<BalanceDataManager>();
    store->UseServerManager(server);
    return *store;
  }

  // Steps frames until the sync task completes. The result is true when the task ended without a
  // failure and also reported success; GetResult is not asked for after a failed task.
  bool Sync() {
    engine::Task<bool> sync = store->SyncBalanceDataAsync();
    EXPECT_TRUE(RunUntil([&] { return sync.IsCompleted(); }, 60));
    return sync.IsSucceeded() && sync.GetResult();
  }

  std::filesystem::path TableFile(const std::string& name) const { return dataDir.Path() / "BalanceData" / name; }
  // Reads the file and deciphers it directly, so the tests check what lies on disk apart from the
  // store's own reading and its memory copy.
  std::string Decipher(const std::string& name) const {
    std::ifstream in(TableFile(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return SVCrypt::AESDecrypt256(text.str(), passPhrase, 16);
  }
  // An empty string stands for a hash that is not stored, which is how the tests see that it was
  // removed.
  static std::string Hash(const std::string& name) { return engine::Prefs::Default().GetString("balance_" + name); }
  std::set<std::string> Listed() {
    std::set<std::string> names;
    // Clears the service's record, so read DataRequests or Paths before calling this. The request
    // below goes straight to the peer and is not recorded.
    service->sent.clear();
    auto reply = peer->Post("/server-v2/getBalanceHash", Json::object(), token);
    for (const auto& row : (*reply.envelope)["data"]) names.insert(row["tableName"].get<std::string>());
    return names;
  }
  // Asks the peer for its current hash, so a table rewritten during a test is compared with the
  // new value. An unlisted name gives an empty string.
  std::string PeerHash(const std::string& name) {
    auto reply = peer->Post("/server-v2/getBalanceHash", Json::object(), token);
    for (const auto& row : (*reply.envelope)["data"]) {
      if (row["tableName"] == name) return row["hash"];
    }
    return {};
  }
  // Returns the download requests of the current run alone: NewStore makes a new service with an
  // empty record.
  std::vector<PeerBalanceService::Sent> DataRequests() const {
    std::vector<PeerBalanceService::Sent> out;
    for (const auto& s : service->sent) {
      if (s.path == BalanceDataService::GET_BALANCE_DATA_ENDPOINT) out.push_back(s);
    }
    return out;
  }
  // Builds a small table text that differs by its id: Table(7) is {"datas":[{"id":7}]}.
  static std::string Table(int32_t id) { return R"({"datas":[{"id":)" + std::to_string(id) + "}]}"; }

  // Declared before the variable that uses its path, since members are initialised in this order;
  // on destruction the variable is restored before the folder goes.
  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  // The folder the peer serves. Tests rewrite or remove files here between runs to play a change
  // on the server.
  support::TempDir tables;
  std::string passPhrase;
  std::unique_ptr<testsupport::DevServerFixture> peer;
  std::string token;
  // Not owned: a component of the "Server" game object.
  SyncServerManager* server = nullptr;
  std::shared_ptr<PeerBalanceService> service;
  std::shared_ptr<BalanceDataManager> store;
};

TEST_F(BalanceSyncTest, FirstSyncDownloadsEveryTableAndASecondFindsNothingToDo) {
  tables.Write("StageData.json", Table(1));
  tables.Write("WaveData.json", Table(2));
  tables.Write("BalanceData.json", Table(3));
  StartPeer(tables.Path());

  NewStore();
  ASSERT_TRUE(Sync());
  EXPECT_EQ(service->Paths(), (Names{"/server-v2/getBalanceHash", "/server-v2/getBalanceData"}));
  // Names are asked for in alphabetical order, not in the order the files were written.
  EXPECT_EQ(DataRequests()[0].names, (Names{"BalanceData", "StageData", "WaveData"}));
  // A single batch waits its turn in the queue; compare the run with three batches below.
  EXPECT_FALSE(DataRequests()[0].skipQueueWait);
  for (const auto& [name, id] : {std::pair{"StageData", 1}, {"WaveData", 2}, {"BalanceData", 3}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Decipher(name), Table(id));
    EXPECT_EQ(Hash(name), PeerHash(name));
    EXPECT_EQ(store->LoadBalanceData(name), Table(id));
  }
  EXPECT_EQ(engine::Prefs::Default().GetString("balance_saved_tables"),
            R"({"tables":["BalanceData","StageData","WaveData"]})");
  // Remembered so that a second run that wrote the same content again would still be noticed.
  const auto written = std::filesystem::last_write_time(TableFile("StageData"));

  NewStore();
  ASSERT_TRUE(Sync());
  EXPECT_EQ(service->Paths(), (Names{"/server-v2/getBalanceHash"}));  // nothing to download
  EXPECT_EQ(std::filesystem::last_write_time(TableFile("StageData")), written);
  EXPECT_EQ(store->LoadBalanceData("WaveData"), Table(2));  // read back from the file
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(BalanceSyncTest, AChangedTableIsDownloadedAgainAndADroppedOneRemoved) {
  tables.Write("StageData.json", Table(1));
  tables.Write("WaveData.json", Table(2));
  tables.Write("EnemyData.json", Table(3));
  StartPeer(tables.Path());
  NewStore();
  ASSERT_TRUE(Sync());

  // One table changes, one disappears and StageData stays as it was, so the next run must download
  // exactly one name.
  tables.Write("WaveData.json", Table(20));
  std::filesystem::remove(tables.Path() / "EnemyData.json");
  NewStore();
  ASSERT_TRUE(Sync());
  ASSERT_EQ(DataRequests().size(), 1u);
  EXPECT_EQ(DataRequests()[0].names, (Names{"WaveData"}));
  EXPECT_EQ(store->LoadBalanceData("WaveData"), Table(20));
  EXPECT_EQ(Hash("WaveData"), PeerHash("WaveData"));
  EXPECT_EQ(store->LoadBalanceData("StageData"), Table(1));
  // The table the server no longer lists is gone: file, hash and list entry.
  EXPECT_FALSE(std::filesystem::exists(TableFile("EnemyData")));
  EXPECT_EQ(Hash("EnemyData"), "");
  EXPECT_EQ(store->GetSavedTablesList(), (std::set<std::string>{"StageData", "WaveData"}));
}

TEST_F(BalanceSyncTest, AFailedBatchLeavesTheDueTablesOnTheirBuiltInCopies) {
  Names names;
  for (int32_t i = 0; i < 25; ++i) {
    // The zero padding makes alphabetical and numeric order agree: Table02 sorts before Table10.
    // The batch slices below rely on that.
    names.push_back("Table" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    tables.Write(names.back() + ".json", Table(i));
  }
  StartPeer(tables.Path());
  NewStore();
  ASSERT_TRUE(Sync());
  ASSERT_EQ(DataRequests().size(), 3u);
  // Every text changes, so all 25 hashes differ and all tables are due again.
  for (size_t i = 0; i < names.size(); ++i) tables.Write(names[i] + ".json", Table(100 + static_cast<int32_t>(i)));

  NewStore();
  // Index 1 is the second batch, Table10 to Table19; the other two are answered by the peer.
  service->failBatch = 1;
  EXPECT_FALSE(Sync());
  const auto batches = DataRequests();
  ASSERT_EQ(batches.size(), 3u);  // 10, 10 and 5 names, sent side by side
  EXPECT_EQ(batches[0].names, Names(names.begin(), names.begin() + 10));
  EXPECT_EQ(batches[1].names, Names(names.begin() + 10, names.begin() + 20));
  EXPECT_EQ(batches[2].names, Names(names.begin() + 20, names.end()));
  // With more than one batch each request skips the queue wait, unlike the lone batch of a small
  // sync.
  for (const auto& batch : batches) EXPECT_TRUE(batch.skipQueueWait);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BalanceDataManager] 밸런스 데이터 조회 실패: batch refused"));
  // Every table that was due lost its copy before the download: file, hash and memory copy.
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // This holds for the first and third batch too: their data arrived, but one failed batch keeps
    // the whole download from being stored.
    EXPECT_EQ(store->LoadBalanceData(names[i]), std::nullopt);
    EXPECT_EQ(Hash(names[i]), "");
    EXPECT_FALSE(std::filesystem::exists(TableFile(names[i])));
  }

  NewStore();  // the next start succeeds and replaces all of them
  ASSERT_TRUE(Sync());
  // Table24 was rewritten with 100 + 24, so 124 shows the new text and not the first one.
  EXPECT_EQ(store->LoadBalanceData("Table24"), Table(124));
}

TEST_F(BalanceSyncTest, ACorruptCacheFileFallsBackToTheShippedTextAndIsDownloadedAgain) {
  StartPeer();  // the shipped tables
  NewStore();
  ASSERT_TRUE(Sync());
  {
    // The inner block closes the stream, so the content is on disk before the next store reads it.
    std::ofstream out(TableFile("BalanceData"), std::ios::binary | std::ios::trunc);
    out << "bm90IGEgY2lwaGVy";  // Base64, but no envelope
  }
  NewStore();
  // A text that cannot be deciphered counts as no copy at all and is reported in the log; the
  // caller does not get the raw content.
  EXPECT_EQ(store->LoadBalanceData("BalanceData"), std::nullopt);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BalanceDataManager] 밸런스 데이터 복호화 실패: BalanceData"));
  // The table source bridges the gap: with nothing usable in the store it gives the shipped text
  // and marks it as not from the server.
  auto text = TableSource::LoadText(store.get(), "BalanceData");
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->fromServer);
  auto shipped = engine::AssetDatabase::Default().Load<engine::TextAsset>("JsonFiles/BalanceData");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(text->text, shipped->textWithoutBom());

  NewStore();  // the unreadable copy is fetched again, though the server's hash did not change
  ASSERT_TRUE(Sync());
  ASSERT_EQ(DataRequests().size(), 1u);
  EXPECT_EQ(DataRequests()[0].names, (Names{"BalanceData"}));
  EXPECT_EQ(store->LoadBalanceData("BalanceData"), std::string(shipped->textWithoutBom()));
}

TEST_F(BalanceSyncTest, AMissingFileIsDownloadedAgainDespiteItsStoredHash) {
  tables.Write("StageData.json", Table(1));
  StartPeer(tables.Path());
  NewStore();
  ASSERT_TRUE(Sync());
  // Only the file goes; its hash stays in the preferences and still equals the server's. Comparing
  // hashes alone would find nothing to do.
  std::filesystem::remove(TableFile("StageData"));
  NewStore();
  ASSERT_TRUE(Sync());
  ASSERT_EQ(DataRequests().size(), 1u);
  EXPECT_EQ(store->LoadBalanceData("StageData"), Table(1));
}

TEST_F(BalanceSyncTest, TableNamesThatAreNoPlainNamesAreRefused) {
  tables.Write("StageData.json", Table(1));
  StartPeer(tables.Path());
  NewStore();
  const std::string escape = "../../outside";
  // Adds the bad rows to a genuine reply, so the good table beside them shows that the sync drops
  // the bad names and carries on.
  service->editHashReply = [&](Json& envelope) {
    envelope["data"].push_back({{"tableName", escape}, {"hash", "abc"}});
    envelope["data"].push_back({{"tableName", "a/b"}, {"hash", "abc"}});
  };
  ASSERT_TRUE(Sync());
  EXPECT_EQ(DataRequests()[0].names, (Names{"StageData"}));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BalanceDataManager] 허용되지 않는 테이블 이름입니다: ../../outside"));
  // Saving and loading refuse the name by themselves, so the rule does not depend on the sync
  // having filtered it.
  EXPECT_FALSE(store->SaveBalanceDataLocal(escape, Table(9)));
  EXPECT_EQ(store->LoadBalanceData(escape), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dataDir.Path() / "outside"));
  // Taken from the BalanceData folder, the two steps up lead to the parent of the data folder, so
  // this is where the name would land. The check before it covers a single step up.
  EXPECT_FALSE(std::filesystem::exists(dataDir.Path().parent_path() / "outside"));
  EXPECT_EQ(store->GetSavedTablesList(), (std::set<std::string>{"StageData"}));
  for (const char* name : {"StageData", "Stage_Data2", "x"}) EXPECT_TRUE(BalanceDataManager::IsValidTableName(name));
  // Dots, spaces, line breaks and bytes outside ASCII are refused, while letters, digits and the
  // underscore pass.
  for (const char* name : {"", ".", "..", "a b", "a.json", "\xEC\x8A\xA4", "a\nb"}) {
    EXPECT_FALSE(BalanceDataManager::IsValidTableName(name)) << name;
  }
  // Length counts as well: 129 letters are refused though each one is allowed.
  EXPECT_FALSE(BalanceDataManager::IsValidTableName(std::string(129, 'a')));
}

TEST_F(BalanceSyncTest, RowsWithoutNameHashOrTextAreDroppedWithTheirLogs) {
  tables.Write("StageData.json", Table(1));
  tables.Write("WaveData.json", Table(2));
  StartPeer(tables.Path());
  NewStore();
  // Three defects in the hash list: an empty hash, a row that is null and a row without a name.
  // None of them may stop the sync or lead to a download.
  service->editHashReply = [](Json& envelope) {
    envelope["data"].push_back({{"tableName", "NoHash"}, {"hash", ""}});
    envelope["data"].push_back(nullptr);
    envelope["data"].push_back({{"hash", "abc"}});
  };
  service->editDataReply = [](Json& envelope) {
    // Blanks the hash of a table that was asked for, and adds a row without text for one that was
    // not.
    for (auto& row : envelope["data"]) {
      if (row["balance_name"] == "WaveData") row["hash"] = "";
    }
    envelope["data"].push_back({{"balance_name", "NoText"}, {"hash", "abc"}, {"jsonData", ""}});
  };
  ASSERT_TRUE(Sync());
  EXPECT_EQ(DataRequests()[0].names, (Names{"StageData", "WaveData"}));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "] 해시 데이터가 비어있습니다. 테이블명: NoHash"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "] 밸런스 JSON 데이터가 비어있습니다. 테이블명: NoText"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BalanceDataManager] 밸런스 데이터 해시가 비어있습니다: WaveData"));
  // The row without a hash is not stored, but its name joins the saved list.
  EXPECT_EQ(store->LoadBalanceData("WaveData"), std::nullopt);
  EXPECT_EQ(Hash("WaveData"), "");
  EXPECT_EQ(store->LoadBalanceData("StageData"), Table(1));
  EXPECT_EQ(store->GetSavedTablesList(), (std::set<std::string>{"StageData", "WaveData"}));
}

TEST_F(BalanceSyncTest, WithoutAConnectionNothingChanges) {
  tables.Write("StageData.json", Table(1));
  StartPeer(tables.Path());
  NewStore();
  ASSERT_TRUE(Sync());
  // A plain manager that was never connected, so it has no service to ask.
  auto offline = engine::GameObject::Create("Offline")->AddComponent<ServerManager>();
  NewStore();
  // Comes after NewStore, which assigns the connected manager and would undo this choice.
  store->UseServerManager(offline);
  EXPECT_FALSE(Sync());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 서버가 초기화되지 않았습니다."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BalanceDataManager] 해시 목록 조회 실패: Server not initialized"));
  // The failure comes at the hash list, before any copy is removed, so the table of the earlier
  // run is still readable. A failed download batch, in contrast, costs the due tables their
  // copies.
  EXPECT_EQ(store->LoadBalanceData("StageData"), Table(1));
}

TEST_F(BalanceSyncTest, EveryShippedTableReadsBack) {
  StartPeer();
  NewStore();
  ASSERT_TRUE(Sync());
  // The peer's own list, compared below with the files on disk and with the store's saved list;
  // all three must name the same tables.
  const std::set<std::string> listed = Listed();
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(engine::AssetDatabase::Default().root() / "JsonFiles")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    shipped.insert(name);
    SCOPED_TRACE(name);
    auto asset = engine::AssetDatabase::Default().Load<engine::TextAsset>("JsonFiles/" + name);
    ASSERT_TRUE(asset);
    EXPECT_EQ(Decipher(name), asset->textWithoutBom());
    EXPECT_EQ(Hash(name), PeerHash(name));
    EXPECT_EQ(store->LoadBalanceData(name), std::string(asset->textWithoutBom()));
  }
  // Guards against an empty folder, with which the loop would check nothing and still pass.
  EXPECT_TRUE(shipped.contains("BalanceData"));
  EXPECT_EQ(listed, shipped);
  EXPECT_EQ(store->GetSavedTablesList(), shipped);
}

}  // namespace
}  // namespace game
