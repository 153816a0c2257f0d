// TutorialManager: its four saves — the quiet one, the record alone behind the saving popup, the
// record and then every record, and the background loop around the latter.

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ServerLoadingPopupUI.h"

namespace game {

namespace {

// Looks the key up and uses the fallback when the lookup gives nothing to show: either an empty
// text or the key itself handed back. Without the second test a missing translation would put the
// raw key on the popup.
std::string TutorialLocalizedOr(const char* key, const char* fallback) {
  std::string text = LocalizationManager::GetLocalizedText(key);
  if (text.empty() || text == key) return fallback;
  return text;
}

}  // namespace

// Starts a save and returns at once; the caller learns nothing of its outcome. Progress is copied
// into the record before the coroutine starts, and an exception ends up as one log line, with no
// retry and no popup. Without a manager, or before its data is loaded, nothing is copied or saved.
void TutorialManager::SaveTutorialProgressAsync() {
  auto* save = FindManagerQuietly<SaveDataManager>();
  if (save == nullptr || !save->IsDataLoaded()) return;
  CopyProgressIntoRecord();
  // The lambda captures nothing and takes all it needs as parameters: parameters are copied into
  // the coroutine frame, while captures would die with the temporary lambda at the end of this
  // statement, before the save has finished.
  [](TutorialManager* self, SaveDataManager* store, std::shared_ptr<TutorialSaveDataType> record) -> engine::Task<> {
    auto pin = self->PinForCoroutine();
    std::string failure;
    try {
      engine::Task<bool> queued = store->SaveDataAsync(ESaveDataType::Tutorial, record);
      co_await queued;
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) RLog::LogError("[TutorialManager] 튜토리얼 저장 실패: " + failure);
  }(this, save, _progressData)
                                                                .Forget();
}

// Repeats the save until it is accepted or saving is blocked; a missing SaveDataManager is the
// failure it throws to the caller. The first failed pass waits for the network, later ones wait
// one second each. Each way out after the popup opens hides it first.
engine::Task<> TutorialManager::SaveTutorialDataOnlyAsync() {
  auto pin = PinForCoroutine();
  ServerLoadingPopupUI* popup =
      ServerLoadingPopupUI::Show(TutorialLocalizedOr(ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY, "Saving Tutorial Data..."));
  engine::Ref<ServerLoadingPopupUI> popupRef(popup);
  auto* save = FindManagerQuietly<SaveDataManager>();
  if (save == nullptr) {
    RLog::LogError("[TutorialManager] SaveDataManager를 찾을 수 없어 저장 실패");
    ServerLoadingPopupUI::Hide();
    throw std::runtime_error("SaveDataManager not found");
  }
  bool retrying = false;
  while (true) {
    // Carries the error text out of the handler, since C++ does not allow co_await inside a catch
    // block and the waits below need it.
    std::string failure;
    try {
      // Looked up anew on each pass, because the manager may have gone during the waits. The
      // progress is copied again too, so a retry sends the present state rather than that of the
      // first try.
      save = FindManagerQuietly<SaveDataManager>();
      if (save == nullptr) throw std::runtime_error("SaveDataManager not found");
      CopyProgressIntoRecord();
      engine::Task<bool> queued = save->SaveDataAsync(ESaveDataType::Tutorial, _progressData);
      const bool accepted = co_await queued;
      // A refusal while saving is blocked ends the loop just as success does, so a normal return
      // does not prove that the record was stored.
      if (accepted || save->IsSavingBlocked()) break;
      throw std::runtime_error("SaveDataManager returned false - save operation failed");
    } catch (const std::exception& error) {
      failure = error.what();
    }
    RLog::LogError("[TutorialManager] 튜토리얼 데이터 저장 실패: " + failure + "\n" + "SaveTutorialDataOnlyAsync");
    // The throw inside the try is swallowed by its own handler. This second lookup stands outside
    // it, so that a missing manager reaches the caller instead of being retried for good.
    if (FindManagerQuietly<SaveDataManager>() == nullptr) {
      ServerLoadingPopupUI::Hide();
      throw std::runtime_error("SaveDataManager not found");
    }
    // The flag is never lowered again: failure 1 takes the network path below, failures 2, 3 and
    // later come through here and wait 1000 ms.
    if (retrying) {
      co_await engine::Delay(1000, engine::DelayType::Unscaled);
      continue;
    }
    retrying = true;
    // The popup may have been destroyed while the save was awaited, so it is reached through the
    // reference and not through the raw pointer.
    if (ServerLoadingPopupUI* open = popupRef.Get()) {
      open->SetMessage(TutorialLocalizedOr(ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY, "네트워크 연결을 확인하고 재시도 중입니다..."));
      open->SetAlpha(1.0f);
    }
    if (auto* server = FindManagerQuietly<ServerManager>()) {
      engine::Task<> network = server->InfinityWaitNetworkConnectFlow();
      co_await network;
    } else {
      RLog::LogError("[TutorialManager] ServerManager를 찾을 수 없음 - 3초 후 재시도");
      co_await engine::Delay(3000, engine::DelayType::Unscaled);
    }
  }
  ServerLoadingPopupUI::Hide();
}

// Saves in two steps and throws on the first refusal: if the tutorial record is not accepted, the
// save of all data is not started. Retrying is left to the caller.
engine::Task<> TutorialManager::SaveAllGameDataAsync(int32_t) {
  auto pin = PinForCoroutine();
  auto* save = FindManagerQuietly<SaveDataManager>();
  if (save == nullptr) {
    RLog::LogError("[TutorialManager] SaveDataManager를 찾을 수 없어 저장 실패");
    throw std::runtime_error("SaveDataManager not found");
  }
  CopyProgressIntoRecord();
  engine::Task<bool> tutorial = save->SaveDataAsync(ESaveDataType::Tutorial, _progressData);
  if (!co_await tutorial) throw std::runtime_error("Tutorial data save failed");
  save = FindManagerQuietly<SaveDataManager>();
  if (save == nullptr) throw std::runtime_error("SaveDataManager not found");
  engine::Task<bool> all = save->SaveAllDataParallelAsync();
  if (!co_await all) throw std::runtime_error("All game data save failed");
}

// Once in the loop, success is the one way to return. A manager missing at the start ends the
// method and leaves the pending flag as it was; one that vanishes later makes the inner save throw
// and counts as another failed pass.
engine::Task<> TutorialManager::SaveAllGameDataWithInfiniteRetryAsync(int32_t completedBlockNumber) {
  auto pin = PinForCoroutine();
  if (FindManagerQuietly<SaveDataManager>() == nullptr) {
    RLog::LogError("[TutorialManager] SaveDataManager를 찾을 수 없어 백그라운드 저장 재시도 불가");
    co_return;
  }
  while (true) {
    std::string failure;
    try {
      engine::Task<> save = SaveAllGameDataAsync(completedBlockNumber);
      co_await save;
    } catch (const std::exception& error) {
      failure = error.what();
      if (failure.empty()) failure = "unknown";
    }
    if (failure.empty()) {
      _pendingBlock3CompletionSave = false;
      co_return;
    }
    RLog::LogError(engine::Format("[TutorialManager] 블록 {0} 저장 백그라운드 재시도 실패: {1}", completedBlockNumber, failure));
    if (auto* server = FindManagerQuietly<ServerManager>()) {
      engine::Task<> network = server->InfinityWaitNetworkConnectFlow();
      co_await network;
      // With the network up the wait returns at once; a refused save must not be retried in
      // the same frame again and again.
      co_await engine::Delay(BACKGROUND_SAVE_PASS_MS, engine::DelayType::Unscaled);
    } else {
      co_await engine::Delay(3000, engine::DelayType::Unscaled);
    }
  }
}

}  // namespace game
