/*
 * Moves save records from their owners to the game server along three routes that share one
 * counter, _queueCounter. Queued records wait in _saveQueue until the auto-save flow or an
 * application pause has SaveImmediateAsync send them as one batch; immediate saves go straight
 * out; Cleanup gathers what is left of both into a final batch. The counter's stamps tell which of
 * two records of a type is newer, so an older one does not come back after a late reply.
 * BeginServerWrite and NoteServerHolds track the text the server is known to hold. InitializeAsync
 * has to run first, since saves are refused until it sets _dataInitialized.
 */
#include "game/save/SaveDataManager.h"

#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Background.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/services/GameDataService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(SaveDataManager);

using engine::json::Json;

namespace {

constexpr const char* NO_SERVER_MANAGER = "[SaveDataManager] ServerManager를 찾을 수 없습니다.";

std::string TypeName(ESaveDataType type) { return engine::EnumToString(type); }

// The batch body: [{key: text}, ...]; each record's text also goes to `texts`.
Json BuildBatch(const SaveDataManager::RecordMap& records, std::map<ESaveDataType, std::string>& texts) {
  Json batch = Json::array();
  for (const auto& [type, record] : records) {
    // The reference is bound to the map's own slot, so the text is made once: the string put in
    // the batch is the same one NoteServerHolds later keeps for comparison.
    std::string& text = texts[type] = record.ToJsonText();
    Json element = Json::object();
    element[SaveDataManager::GetSaveKey(type)] = text;
    batch.push_back(std::move(element));
  }
  return batch;
}

// The record's text object as it is now, in a record of its own: no longer shared with its owner.
SaveRecord Sealed(const SaveRecord& record) {
  // An empty holder is handed back as it is, because there is no object to turn into JSON.
  return record ? SaveRecord::Of(std::make_shared<Json>(record.ToJson())) : record;
}

// A write the server took, or one it did not need because it holds a newer state of each record
// (a late copy of a write, or a write overtaken by a later one): done either way.
bool IsTaken(const std::optional<ServerObjectResponse>& reply) { return reply && !reply->hasError; }
// The two tests are kept apart on purpose: a stale save counts as done, but only a taken one
// proves that the server holds this very text.
bool IsSaveDone(const std::optional<ServerObjectResponse>& reply) { return IsTaken(reply) || GameDataService::IsStaleSave(reply); }

}  // namespace

SaveDataManager::SaveDataManager() : _cts(std::make_unique<engine::CancellationTokenSource>()) {}

SaveDataManager::~SaveDataManager() {
  // Covers a store destroyed without Cleanup; Cleanup zeroes the id, so the listener is not
  // removed twice.
  if (_pauseListener != 0) engine::Application::RemoveListener(_pauseListener);
}

SaveRecord SaveDataManager::DeserializeDataByType(ESaveDataType dataType, const Json* record) {
  // The preset text is what the log shows for a null record, since ConvertRecord is not called
  // then.
  std::string error = "no record";
  SaveRecord result = record ? ConvertRecord(dataType, *record, &error) : SaveRecord{};
  // A failure for a value outside the enum returns the empty holder without a log.
  if (!result && engine::EnumIsDefined(dataType)) {
    RLog::LogError("[SaveDataManager] JSON 역직렬화 실패 (" + TypeName(dataType) + "): " + error +
                   "\n원본 데이터: " + (record ? engine::json::Dump(*record) : std::string("<null>")) +
                   "\nStackTrace: " + error);
  }
  return result;
}

void SaveDataManager::UseServerManager(ServerManager* serverManager) {
  _serverManagerOverride = engine::Ref<ServerManager>(serverManager);
  // The flag, not the pointer, marks the override: with a null argument FindServerManager returns
  // null and does not fall back to Lookup.
  _hasServerManagerOverride = true;
}

ServerManager* SaveDataManager::FindServerManager() {
  if (_hasServerManagerOverride) return _serverManagerOverride.Get();
  return Lookup<ServerManager>();
}

engine::DateTime SaveDataManager::Now() {
  if (auto* time = Lookup<ServerTimeManager>()) return time->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// ---------------------------------------------------------------- life

engine::Task<> SaveDataManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> base = BaseService::InitializeAsync();
  co_await base;
  // Set before the load, so owners can already queue records while it runs; they wait in
  // _saveQueue because the flow starts only after the load.
  _dataInitialized = true;
  // Cleanup resets _cts, so initializing again after a Cleanup needs a new source.
  if (!_cts) _cts = std::make_unique<engine::CancellationTokenSource>();
  if (_pauseListener == 0) {
    // The listener holds a weak pointer, so being registered does not keep the store alive; a
    // pause that arrives after the store is gone does nothing.
    std::weak_ptr<BaseService> weak = weak_from_this();
    _pauseListener = engine::Application::AddPauseListener([weak](bool paused) {
      auto self = std::static_pointer_cast<SaveDataManager>(weak.lock());
      if (paused && self) self->SaveImmediateAsync().Forget();
    });
  }
  engine::Task<bool> load = LoadAllDataAsync();
  co_await load;
  // Reached only when the load did not throw: a failed load leaves the store without an auto-save
  // flow.
  _AutoSaveFlow().Forget();
}

void SaveDataManager::Cleanup() {
  // Has to come first: it still needs the queues, the saves on their way and the server manager,
  // before the flow is cancelled and the base class cleans up.
  SendFinalBatch();
  if (_pauseListener != 0) {
    engine::Application::RemoveListener(_pauseListener);
    _pauseListener = 0;
  }
  if (_cts) {
    // Ends the waits of _AutoSaveFlow and of a SaveImmediateAsync waiting for a running batch;
    // both hold tokens derived from this source.
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
  }
  BaseService::Cleanup();
}

void SaveDataManager::SealRecordsForShutdown() {
  // A second call must not run: it would rebuild _sealedCache from objects the owners may have
  // emptied by then.
  if (_sealed) return;
  _sealed = true;
  {
    std::lock_guard lock(_saveQueueLock);
    for (auto& [type, queued] : _saveQueue) queued.record = Sealed(queued.record);
    // The backup queue holds the batch on its way, which TakeLastBatchRecords offers again while
    // _isSaving is set.
    for (auto& [type, queued] : _backupQueue) queued.record = Sealed(queued.record);
  }
  for (auto& [id, save] : _immediateSaves)
    for (auto& [type, record] : save.records) record = Sealed(record);
  // The whole cache is needed only while a new account's defaults are pending, because
  // AddPendingNewAccountRecords then adds it to the last batch.
  if (_isNewAccountPendingSave)
    for (const auto& [type, record] : _cachedData) _sealedCache[type] = Sealed(record);
}

std::vector<std::string> SaveDataManager::UnsentAtLastCleanup() { return UnsentAtCleanup(); }

std::vector<std::string>& SaveDataManager::UnsentAtCleanup() {
  // A function-local static outlives the store, so the list can still be read after the manager is
  // destroyed. It is shared by all stores, and each SendFinalBatch starts it anew.
  static std::vector<std::string> unsent;
  return unsent;
}

void SaveDataManager::SendFinalBatch() {
  std::vector<std::string>& unsent = UnsentAtCleanup();
  // Cleared before the first return, so a Cleanup with nothing to send does not report the keys of
  // an earlier one.
  unsent.clear();
  if (!_dataInitialized) return;
  // The saves still on their way get no frame to end in: their records go with this batch, later
  // than they would, so the server keeps this batch's state whichever of them arrives.
  RecordMap pending = TakeLastBatchRecords();
  // The owners' last saves of records the server already holds as they are need not go.
  DropUnchangedRecords(pending);
  std::optional<engine::Task<SaveBatchResult>> send;
  if (!pending.empty()) {
    AddPendingNewAccountRecords(pending);
    ServerManager* server = FindServerManager();
    // Tested here because SaveAllToCloudInternalAsync would otherwise wait for a login in
    // LOGIN_POLL_MS steps, and no frame comes to end that wait. Every pending key is reported as
    // unsent instead.
    if (server == nullptr || !server->IsLoggedIn()) {
      RLog::LogError("[SaveDataManager] 종료 전 저장 실패: 로그인되지 않았습니다. records=" + std::to_string(pending.size()));
      for (const auto& entry : pending) unsent.push_back(GetSaveKey(entry.first));
      return;
    }
    // No frame follows at shutdown: the batch has to leave within this call.
    ServerManager::ScopedSendWithoutFrameWait sendNow;
    send = SaveAllToCloudInternalAsync(pending);
  }
  // The last batch gets up to FINAL_SAVE_WAIT of real time to reach the server.
  if (!send) return;
  engine::net::HttpClient& http = engine::net::HttpClient::Current();
  // A steady clock keeps the limit true when the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + FINAL_SAVE_WAIT;
  while (!send->IsCompleted() && http.InFlight() > 0) {
    // The cast cuts to whole milliseconds: 2999.6 ms left waits 2999, and less than 1 ms left
    // becomes 0 and ends the loop.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (!http.WaitForTransferEnd(left)) break;
    http.Poll();
  }
  // What has not reached the server by now is reported (UnsentAtLastCleanup).
  std::set<std::string> keys;
  // The batch succeeds or fails as a whole, so one failure names every key in it, including the
  // new-account records added above. GetResult is read only after the first two tests have shown
  // that there is a result.
  if (!(send->IsCompleted() && send->IsSucceeded() && send->GetResult().IsSuccess))
    for (const auto& entry : pending) keys.insert(GetSaveKey(entry.first));
  unsent.assign(keys.begin(), keys.end());
  if (unsent.empty()) return;
  std::string named;
  for (const std::string& key : unsent) named += (named.empty() ? "" : ", ") + key;
  RLog::LogError("[SaveDataManager] 종료 전 저장 실패: 서버에 닿지 않은 기록 " + std::to_string(unsent.size()) + "개: " + named);
}

SaveDataManager::RecordMap SaveDataManager::TakeLastBatchRecords() {
  // The queue counter orders them: every queued record and every immediate save takes a number
  // of its own.
  std::map<ESaveDataType, std::pair<uint64_t, SaveRecord>> latest;
  // Keeps the record with the highest stamp per type, whatever the order of the offers. With
  // stamps 5 in the batch on its way, 6 in an immediate save and 7 in the queue, 7 wins; if an
  // immediate save started at 7 has already succeeded, all three are left out.
  auto offer = [&](ESaveDataType type, uint64_t stamp, const SaveRecord& record) {
    auto saved = _immediateSavedStamp.find(type);
    if (saved != _immediateSavedStamp.end() && stamp <= saved->second) return;  // the server has a newer one
    auto [it, added] = latest.try_emplace(type, stamp, record);
    if (!added && stamp > it->second.first) it->second = {stamp, record};
  };
  {
    std::lock_guard lock(_saveQueueLock);
    for (const auto& [type, queued] : _saveQueue) offer(type, queued.stamp, queued.record);
    _saveQueue.clear();
    // The backup queue counts only while a batch is running; its outcome is still open then, so
    // its records have to go again.
    if (_isSaving)
      for (const auto& [type, queued] : _backupQueue) offer(type, queued.stamp, queued.record);
  }
  for (const auto& [id, save] : _immediateSaves)
    for (const auto& [type, record] : save.records) offer(type, save.startStamp, record);
  RecordMap records;
  for (auto& [type, entry] : latest) records[type] = std::move(entry.second);
  return records;
}

SaveDataManager::ImmediateSaveMark SaveDataManager::MarkImmediateSave(const RecordMap& records, uint64_t startStamp) {
  const uint64_t id = ++_immediateSaveCounter;
  ImmediateSave& save = _immediateSaves[id] = ImmediateSave{records, startStamp};
  // A save started after the sealing did not pass through SealRecordsForShutdown, so its records
  // are turned into texts here.
  if (_sealed)
    for (auto& [type, record] : save.records) record = Sealed(record);
  // The guard cannot be copied; returning it as a temporary builds it directly in the caller's
  // variable, so its destructor erases the entry once, when the caller's scope ends.
  return ImmediateSaveMark(this, id);
}

// ---------------------------------------------------------------- queueing

engine::Task<bool> SaveDataManager::SaveRecordAsync(ESaveDataType dataType, SaveRecord data) {
  RecordMap one;
  one[dataType] = std::move(data);
  return SaveMultipleDataAsync(std::move(one));
}

engine::Task<bool> SaveDataManager::SaveMultipleDataAsync(RecordMap dataMap) {
  // An empty map is refused too, so a false result does not always mean that the store is not
  // ready.
  if (!_dataInitialized || dataMap.empty()) co_return false;
  std::lock_guard lock(_saveQueueLock);
  for (auto& [type, record] : dataMap) {
    _cachedData[type] = record;
    // Replaces an older queued record of the type. The counter is raised before use, so real
    // stamps start at 1 and 0 is left for records without one. Two records queued when it stands
    // at 4 get 5 and 6. Once sealed, the queue gets a text of its own while the cache keeps the
    // owner's object.
    _saveQueue[type] = QueuedRecord{_sealed ? Sealed(record) : record, ++_queueCounter};
  }
  co_return true;
}

SaveDataManager::RecordMap SaveDataManager::QueuedRecords() {
  std::lock_guard lock(_saveQueueLock);
  RecordMap records;
  for (const auto& [type, queued] : _saveQueue) records[type] = queued.record;
  return records;
}

bool SaveDataManager::HasUnsentRecords() {
  std::lock_guard lock(_saveQueueLock);
  // The flag is needed besides the queue: a pass swaps its records out of _saveQueue, which then
  // looks empty while they are still on their way.
  return _isSaving || !_saveQueue.empty();
}

SaveRecord SaveDataManager::CachedRecord(ESaveDataType dataType) const {
  auto it = _cachedData.find(dataType);
  return it == _cachedData.end() ? SaveRecord{} : it->second;
}

// ---------------------------------------------------------------- the auto-save flow

engine::Task<> SaveDataManager::_AutoSaveFlow() {
  auto pin = PinForCoroutine();
  if (!_cts) co_return;
  // A token of its own lets the flow see the cancellation even after Cleanup has reset _cts.
  engine::CancellationToken token = _cts->Token();
  if (token.IsCancellationRequested()) co_return;
  auto loaded = [this] { return _isDataLoaded; };
  auto unblocked = [this] { return !_isSavingBlocked; };
  while (!token.IsCancellationRequested()) {
    bool cancelled = false;
    // The outcome is carried out of the handlers in flags because C++ does not allow co_await
    // inside a catch block, and the failure wait below needs one.
    bool failed = false;
    try {
      co_await engine::WaitUntil(loaded, token);
      co_await engine::Delay(AUTO_SAVE_INTERVAL_MS, engine::DelayType::Unscaled, token);
      // Last of the three waits, so a block set during the delay still holds this pass back.
      co_await engine::WaitUntil(unblocked, token);
      engine::Task<> save = SaveImmediateAsync();
      co_await save;
    } catch (const engine::OperationCanceled&) {
      cancelled = true;
    } catch (const std::exception&) {
      failed = true;
    }
    // Only a thrown exception comes here; a batch the server refused is requeued inside
    // SaveImmediateAsync and returns normally. So a refused batch goes again after about 1000 ms,
    // while an exception costs 2000 ms here plus the usual 1000.
    if (failed) {
      try {
        co_await engine::Delay(AUTO_SAVE_FAILURE_WAIT_MS, engine::DelayType::Unscaled, token);
      } catch (const engine::OperationCanceled&) {
        cancelled = true;
      }
    }
    co_await engine::NextFrame();
    if (cancelled) co_return;
  }
}

engine::Task<> SaveDataManager::SaveImmediateAsync() {
  auto pin = PinForCoroutine();
  // Only one batch of the queue runs at a time, since there is a single _backupQueue to hold it. A
  // second caller waits for its turn.
  if (_isSaving) {
    if (!_cts) co_return;
    // The wait ends on whichever comes first: the running batch finishing, Cleanup cancelling
    // _cts, or the time limit.
    engine::CancellationTokenSource limit = engine::CancellationTokenSource::CreateLinked({_cts->Token()});
    limit.CancelAfter(RUNNING_BATCH_WAIT_MS, engine::DelayType::Scaled);
    auto idle = [this] { return !_isSaving; };
    try {
      co_await engine::WaitUntil(idle, limit.Token());
    } catch (const engine::OperationCanceled&) {
      co_return;  // the queued records wait for the next pass
    }
  }
  _isSaving = true;
  // The destructor clears the flag on every way out, also the early return for an empty queue and
  // an exception. A flag left set would make later passes wait out the limit and give up.
  struct ClearSaving {
    bool& flag;
    ~ClearSaving() { flag = false; }
  } clear{_isSaving};

  RecordMap pending;
  std::map<ESaveDataType, uint64_t> stamps;
  {
    std::lock_guard lock(_saveQueueLock);
    if (!_saveQueue.empty()) {
      // The swap empties _saveQueue in one step under the lock, so records queued during the send
      // collect there and do not mix with the batch.
      std::swap(_saveQueue, _backupQueue);
      for (const auto& [type, queued] : _backupQueue) {
        pending[type] = queued.record;
        stamps[type] = queued.stamp;
      }
    }
  }
  if (pending.empty()) co_return;  // an empty queue: no call, no event
  const bool carriesDefaults = AddPendingNewAccountRecords(pending);
  engine::Task<SaveBatchResult> send = SaveAllToCloudInternalAsync(pending);
  SaveBatchResult result = co_await send;
  // Cleared only if this batch carried the defaults: the pending flag may have been set while the
  // batch was on its way.
  if (result.IsSuccess && carriesDefaults) _isNewAccountPendingSave = false;
  if (!result.IsSuccess) {
    // Requeued before _backupQueue is cleared below, so the records of a failed batch stay in one
    // of the two buffers.
    RequeuePendingData(pending, stamps);
    DispatchSaveBatchErrorEvent("묶음 저장 실패" +
                                (result.ErrorMessage.empty() ? std::string() : ": " + result.ErrorMessage) +
                                " (" + std::to_string(result.AttemptedCount) + "개)");
  }
  std::lock_guard lock(_saveQueueLock);
  _backupQueue.clear();
}

engine::Task<SaveDataManager::SaveBatchResult> SaveDataManager::SaveAllToCloudInternalAsync(RecordMap saveTargetData) {
  auto pin = PinForCoroutine();
  SaveBatchResult result;
  result.AttemptedCount = static_cast<int32_t>(saveTargetData.size());
  // Nothing to send counts as a success and makes no server call.
  if (saveTargetData.empty()) {
    result.IsSuccess = true;
    co_return result;
  }
  ServerManager* server = FindServerManager();
  if (server == nullptr) {
    RLog::LogError(NO_SERVER_MANAGER);
    result.ErrorMessage = "ServerManager 없음";
    co_return result;
  }
  engine::Ref<ServerManager> serverRef(server);
  // No limit on this wait: it lasts until the login is there or the manager is gone. The manager
  // is looked up again through the Ref after each delay because it may be destroyed meanwhile.
  while (serverRef.Get() != nullptr && !serverRef->IsLoggedIn())
    co_await engine::Delay(LOGIN_POLL_MS, engine::DelayType::Unscaled);
  bool failed = false;
  std::string failure;
  std::map<ESaveDataType, std::string> texts;
  std::map<ESaveDataType, uint64_t> writes;
  try {
    if (serverRef.Get() == nullptr) throw std::runtime_error("ServerManager 없음");
    // The texts are made after the login wait, so the batch carries the records as they are when
    // it leaves, not as they were when the save was asked for.
    Json batch = BuildBatch(saveTargetData, texts);
    // Each type's write is numbered before the call starts, so a reply can tell whether a later
    // write has begun since.
    for (const auto& [type, text] : texts) writes[type] = BeginServerWrite(type);
    engine::Task<std::optional<ServerObjectResponse>> call = serverRef->SaveGameDataBatchAsync(std::move(batch));
    std::optional<ServerObjectResponse> reply = co_await call;
    if (!IsSaveDone(reply)) {
      result.ErrorMessage = reply && !reply->message.empty() ? reply->message : "응답 없음";
      RLog::LogError("[SaveDataManager] 묶음 클라우드 저장 실패: " + result.ErrorMessage + " (" +
                     std::to_string(result.AttemptedCount) + "개)");
      co_return result;
    }
    _lastSaveTime = Now();
    result.IsSuccess = true;
    // After a stale reply the server holds another, newer text, so this one must not be noted;
    // DropUnchangedRecords would compare against the wrong state.
    if (IsTaken(reply))
      for (auto& [type, text] : texts) NoteServerHolds(type, writes[type], std::move(text));
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  if (failed) {
    // Errors are returned in the result and not thrown, unlike in SaveToCloudInternalAsync;
    // callers have to look at IsSuccess.
    result.ErrorMessage = failure;
    RLog::LogError("[SaveDataManager] 묶음 클라우드 저장 오류: " + failure);
  }
  co_return result;
}

void SaveDataManager::RequeuePendingData(const RecordMap& pendingQueue, const std::map<ESaveDataType, uint64_t>& stamps) {
  if (pendingQueue.empty()) return;
  std::lock_guard lock(_saveQueueLock);
  for (const auto& [type, record] : pendingQueue) {
    if (_saveQueue.count(type) != 0) continue;  // a newer record was queued meanwhile
    auto stamp = stamps.find(type);
    // Records that AddPendingNewAccountRecords put in the batch were not queued and have no stamp;
    // 0 makes them older than any immediate save.
    const uint64_t queuedAt = stamp == stamps.end() ? 0 : stamp->second;
    auto saved = _immediateSavedStamp.find(type);
    // With an immediate save started at 6, a failed record stamped 4 stays out and one stamped 8
    // goes back. The old stamp is kept, so the record does not pass for a new one.
    if (saved != _immediateSavedStamp.end() && queuedAt <= saved->second) continue;  // saved since, newer
    _saveQueue[type] = QueuedRecord{record, queuedAt};
  }
}

uint64_t SaveDataManager::BeginServerWrite(ESaveDataType dataType) {
  _serverTexts.erase(dataType);
  // The first write of a type gets 1, as a new map entry starts at 0.
  return ++_serverWrites[dataType];
}

void SaveDataManager::NoteServerHolds(ESaveDataType dataType, uint64_t write, std::string text) {
  auto latest = _serverWrites.find(dataType);
  // When writes 1 and 2 of a type overlap, the reply to write 1 finds 2 as the latest and its text
  // is dropped; only the reply to write 2 may note one.
  if (latest != _serverWrites.end() && latest->second == write) _serverTexts[dataType] = std::move(text);
}

void SaveDataManager::DropUnchangedRecords(RecordMap& pending) const {
  if (_serverTexts.empty()) return;
  std::erase_if(pending, [this](const auto& entry) {
    auto held = _serverTexts.find(entry.first);
    // Compares the record's text as of now, so a change the owner made without queueing again
    // counts as well. A type whose last write has no taken reply has no text here and stays in the
    // batch.
    return held != _serverTexts.end() && held->second == entry.second.ToJsonText();
  });
}

void SaveDataManager::DropQueuedOlderThan(const RecordMap& saved, uint64_t startStamp) {
  std::lock_guard lock(_saveQueueLock);
  for (const auto& [type, record] : saved) {
    uint64_t& mark = _immediateSavedStamp[type];
    // The mark only rises. If saves started at 3 and 5 overlap and the later one finishes first,
    // the mark stays 5 when the earlier one ends.
    if (startStamp > mark) mark = startStamp;
    auto queued = _saveQueue.find(type);
    // With a save started at 6, a queued record stamped 4 is dropped and one stamped 7 stays,
    // because it was queued while the save was running.
    if (queued != _saveQueue.end() && queued->second.stamp <= startStamp) _saveQueue.erase(queued);
  }
}

// ---------------------------------------------------------------- immediate saves

engine::Task<bool> SaveDataManager::SaveRecordImmediateAsync(ESaveDataType dataType, SaveRecord data) {
  auto pin = PinForCoroutine();
  if (!_dataInitialized || _isSavingBlocked) co_return false;
  if (_isNewAccountPendingSave) {
    // A new account's first write carries all its records, so the server never holds some of
    // them without the rest.
    RecordMap one;
    one[dataType] = std::move(data);
    DispatchSaveStartedEvent(dataType);
    engine::Task<bool> batch = SaveMultipleDataImmediateAsync(std::move(one));
    const bool sent = co_await batch;
    if (sent) {
      DispatchSaveCompletedEvent(dataType);
    } else {
      DispatchSaveErrorEvent(dataType, "데이터 저장 실패 (" + TypeName(dataType) + "): 새 계정 기록과 함께 묶음 저장에 실패했습니다");
    }
    co_return sent;
  }
  uint64_t startStamp = 0;
  {
    std::lock_guard lock(_saveQueueLock);
    // Taken before the send, so a record queued during it gets a higher stamp and is still sent
    // afterwards.
    startStamp = ++_queueCounter;
  }
  DispatchSaveStartedEvent(dataType);
  bool failed = false;
  std::string failure;
  try {
    RecordMap sending;
    sending[dataType] = data;
    // Needs a name: an unnamed guard would end at this semicolon and take the save off the list
    // before it is sent. As a local of the try block it also ends when the send throws.
    const ImmediateSaveMark mark = MarkImmediateSave(sending, startStamp);
    engine::Task<> send = SaveToCloudAsync(dataType, data);
    co_await send;
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  if (failed) {
    DispatchSaveErrorEvent(dataType, "데이터 저장 실패 (" + TypeName(dataType) + "): " + failure);
    co_return false;
  }
  // A single record enters the cache only after the server accepted it;
  // SaveMultipleDataImmediateAsync caches before it sends.
  _cachedData[dataType] = data;
  RecordMap saved;
  saved[dataType] = data;
  DropQueuedOlderThan(saved, startStamp);
  _lastSaveTime = Now();
  DispatchSaveCompletedEvent(dataType);
  co_return true;
}

engine::Task<> SaveDataManager::SaveToCloudAsync(ESaveDataType dataType, SaveRecord data) {
  return SaveToCloudInternalAsync(dataType, std::move(data), false, false);
}

engine::Task<> SaveDataManager::SaveToCloudParallelAsync(ESaveDataType dataType, SaveRecord data) {
  return SaveToCloudInternalAsync(dataType, std::move(data), true, false);
}

engine::Task<> SaveDataManager::SaveToCloudInternalAsync(ESaveDataType dataType, SaveRecord data, bool useParallel,
                                                         bool silent) {
  auto pin = PinForCoroutine();
  const std::string kind = useParallel ? "병렬" : "일반";
  ServerManager* found = FindServerManager();
  if (found == nullptr) {
    RLog::LogError(NO_SERVER_MANAGER);
    throw std::runtime_error(NO_SERVER_MANAGER);
  }
  engine::Ref<ServerManager> server(found);
  while (server.Get() != nullptr && !server->IsLoggedIn())
    co_await engine::Delay(LOGIN_POLL_MS, engine::DelayType::Unscaled);
  bool failed = false;
  std::string failure;
  try {
    if (server.Get() == nullptr) throw std::runtime_error(NO_SERVER_MANAGER);
    const std::string key = GetSaveKey(dataType);
    std::string text = data.ToJsonText();
    const uint64_t write = BeginServerWrite(dataType);
    // The two flags choose one of four calls; useParallel true with silent false gives
    // SaveGameDataParallelAsync.
    engine::Task<std::optional<ServerObjectResponse>> call =
        useParallel ? (silent ? server->SilentSaveGameDataParallelAsync(key, text) : server->SaveGameDataParallelAsync(key, text))
                    : (silent ? server->SilentSaveGameDataAsync(key, text) : server->SaveGameDataAsync(key, text));
    std::optional<ServerObjectResponse> reply = co_await call;
    if (!IsSaveDone(reply)) {
      const std::string message = "[SaveDataManager] " + kind + " 클라우드 저장 실패: " + key + ", " +
                                  (reply ? reply->message : std::string());
      RLog::LogError(message);
      // Caught by the handler below, so a refused save is logged twice: once with its key and once
      // as a general error.
      throw std::runtime_error(message);
    }
    if (IsTaken(reply)) NoteServerHolds(dataType, write, std::move(text));
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  if (failed) {
    RLog::LogError("[SaveDataManager] " + kind + " 클라우드 저장 오류: " + failure);
    // Thrown again with the text alone, whatever the first exception's type was;
    // SaveRecordImmediateAsync puts this text into its error event.
    throw std::runtime_error(failure);
  }
}

engine::Task<bool> SaveDataManager::SaveMultipleDataImmediateAsync(RecordMap dataMap) {
  auto pin = PinForCoroutine();
  if (!_dataInitialized || dataMap.empty() || _isSavingBlocked) co_return false;
  try {
    uint64_t startStamp = 0;
    {
      std::lock_guard lock(_saveQueueLock);
      startStamp = ++_queueCounter;
    }
    // Cached before the send, so these records stay in the cache even when the batch fails.
    for (const auto& [type, record] : dataMap) _cachedData[type] = record;
    // Marked before the defaults are added, so the entry holds just the caller's records; the last
    // batch at Cleanup adds the defaults itself.
    const ImmediateSaveMark mark = MarkImmediateSave(dataMap, startStamp);
    const bool carriesDefaults = AddPendingNewAccountRecords(dataMap);
    engine::Task<SaveBatchResult> send = SaveAllToCloudInternalAsync(dataMap);
    SaveBatchResult result = co_await send;
    // dataMap now includes the added defaults, so their older queued copies are dropped as well.
    if (result.IsSuccess) DropQueuedOlderThan(dataMap, startStamp);
    if (result.IsSuccess && carriesDefaults) _isNewAccountPendingSave = false;
    co_return result.IsSuccess;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[SaveDataManager] 복수 데이터 즉시 저장 실패: ") + e.what());
  }
  co_return false;
}

engine::Task<bool> SaveDataManager::SaveCachedDataImmediateAsync() {
  // The batch needs a map of its own, because SaveMultipleDataImmediateAsync writes to _cachedData
  // while going through its argument.
  RecordMap copy = _cachedData;
  return SaveMultipleDataImmediateAsync(std::move(copy));
}

engine::Task<bool> SaveDataManager::SaveNewAccountInitialDataAsync() {
  auto pin = PinForCoroutine();
  // With nothing pending the defaults need no sending, which counts as success.
  if (!_isNewAccountPendingSave) co_return true;
  // Cleared only once the defaults are on the server (by the batch), so a failed send is tried
  // again.
  engine::Task<bool> send = SaveCachedDataImmediateAsync();
  co_return co_await send;
}

bool SaveDataManager::AddPendingNewAccountRecords(RecordMap& batch) const {
  if (!_isNewAccountPendingSave) return false;
  // try_emplace leaves the batch's own entries alone: a batch with Player and a cache with Player
  // and Currency gives the batch's Player and the cached Currency. Once sealed, the texts taken
  // then are used, since the owners may have cleared the cached objects.
  for (const auto& [type, record] : _sealed ? _sealedCache : _cachedData) batch.try_emplace(type, record);
  // True whenever the defaults are pending, even if the batch already had every type, because its
  // success then covers them too.
  return true;
}

void SaveDataManager::MarkCurrencyDataAppliedForNewAccount() {
  if (auto* currency = Lookup<CurrencyManager>()) currency->MarkServerDataApplied();
}

// ---------------------------------------------------------------- deletion

engine::Task<> SaveDataManager::DeleteCloudDataAsync(ESaveDataType) {
  co_await engine::Delay(DELETE_WAIT_MS, engine::DelayType::Scaled);
}

engine::Task<bool> SaveDataManager::DeleteDataAsync(ESaveDataType dataType) {
  auto pin = PinForCoroutine();
  if (!_dataInitialized) co_return false;
  try {
    engine::Task<> wait = DeleteCloudDataAsync(dataType);
    co_await wait;
    _cachedData.erase(dataType);
    co_return true;
  } catch (const std::exception& e) {
    RLog::LogError("데이터 삭제 실패 (" + TypeName(dataType) + "): " + e.what());
  }
  co_return false;
}

engine::Task<bool> SaveDataManager::DeleteAllDataAsync() {
  auto pin = PinForCoroutine();
  if (!_dataInitialized) co_return false;
  std::vector<engine::Task<bool>> deletions;
  for (ESaveDataType type : engine::EnumValues<ESaveDataType>()) deletions.push_back(DeleteDataAsync(type));
  bool all = true;
  for (auto& deletion : deletions) {
    // Every deletion is awaited, also after one has failed; the result only remembers whether all
    // succeeded.
    const bool deleted = co_await deletion;
    all = all && deleted;
  }
  _cachedData.clear();
  // Holds back the auto-save flow, which waits for this flag, until the records are loaded again.
  _isDataLoaded = false;
  co_return all;
}

engine::Task<bool> SaveDataManager::HasCloudDataAsync(ESaveDataType dataType) {
  auto pin = PinForCoroutine();
  engine::Task<bool> load = LoadAllDataFromServerOnceAsync();
  const bool loaded = co_await load;
  // The answer comes from the cache after the load, so a failed load gives false even for a type
  // that is cached.
  co_return loaded && _cachedData.count(dataType) != 0;
}

// ---------------------------------------------------------------- events

namespace {

// Fills the store's one message object of its kind and publishes it.
template <class M>
void Publish(pellum::IMessageBrokerService& broker, M& message, std::string operation, bool isSuccess,
             std::string errorMessage) {
  // The same message object is used for each event of its kind, so every field is written anew; an
  // empty error text also clears the one from an earlier failure.
  message.Operation = std::move(operation);
  message.ErrorMessage = std::move(errorMessage);
  message.IsSuccess = isSuccess;
  message.UpdateTimestamp();
  broker.PublishSafe(message);
}

}  // namespace

void SaveDataManager::DispatchSaveStartedEvent(ESaveDataType dataType) {
  // Published with IsSuccess false because the outcome is not known yet; the completed or error
  // event follows.
  Publish(MessageBroker(), _saveStartedMessage, "Save_" + TypeName(dataType), false, {});
}

void SaveDataManager::DispatchSaveCompletedEvent(ESaveDataType dataType) {
  Publish(MessageBroker(), _saveCompletedMessage, "Save_" + TypeName(dataType), true, {});
}

void SaveDataManager::DispatchSaveErrorEvent(ESaveDataType dataType, const std::string& errorMessage) {
  Publish(MessageBroker(), _saveErrorMessage, "Save_" + TypeName(dataType), false, errorMessage);
}

void SaveDataManager::DispatchSaveBatchErrorEvent(const std::string& errorMessage) {
  // Shares _saveErrorMessage with the single-record errors; listeners tell a batch by its
  // operation name, which carries no type.
  Publish(MessageBroker(), _saveErrorMessage, "Save_Batch", false, errorMessage);
}

}  // namespace game
