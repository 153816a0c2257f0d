/*
 * Turns toast requests into one view at a time. The static calls look up the manager and, for
 * messages in any form, end in ShowToastInternal, which closes the view on screen and starts
 * ProcessToastAsync to open the next through the UI manager. currentToast holds the opened view
 * until the view reports its fade-out or the manager drops it. Numbered messages come from a cache
 * filled during InitializeAsync, so a lookup by number before that finds nothing.
 */
#include "game/ui/core/ToastManager.h"

#include <exception>

#include "game/ui/core/ManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

REGISTER_MANAGER(ToastManager);

namespace {
constexpr const char* TOAST_LOG = "[ToastManager] ";
void LogToastError(const std::string& text) { RLog::LogError(TOAST_LOG + text); }
}  // namespace

// Show calls pass true and log a missing manager; hide calls and queries pass false and quietly do
// nothing or return an empty result.
ToastManager* ToastManager::Find(bool logMissing) {
  auto* manager = FindRootManager<ToastManager>();
  if (manager == nullptr && logMissing) LogToastError("ToastManager를 찾을 수 없습니다");
  return manager;
}

// ---- static forms ----

void ToastManager::ShowToast(const std::string& message, float duration, ToastType type) {
  if (auto* m = Find(true)) m->ShowToastInternal(ToastData(message, duration, type));
}

void ToastManager::ShowToast(const std::string& message, UISprite iconSprite, float duration, ToastType type) {
  if (auto* m = Find(true)) m->ShowToastInternal(ToastData(message, std::move(iconSprite), duration, type));
}

void ToastManager::ShowToast(const ToastData& toastData) {
  if (auto* m = Find(true)) m->ShowToastInternal(toastData);
}

void ToastManager::ShowToast(int32_t id) {
  if (auto* m = Find(true)) m->ShowToastById(id, nullptr);
}

void ToastManager::ShowToast(int32_t id, const std::vector<engine::FormatArg>& parameters) {
  if (auto* m = Find(true)) m->ShowToastById(id, &parameters);
}

void ToastManager::ShowCombatPowerFromTo(int32_t from, int32_t to, UISprite icon, float duration, bool showSign,
                                         const std::string& numberFormat) {
  auto* m = Find(true);
  if (m == nullptr) return;
  // The starting number doubles as the message, which must not be empty to pass IsValid. A format
  // that fails falls back to plain digits.
  std::string message = engine::TryFormatValue(from, numberFormat).value_or(std::to_string(from));
  ToastData data;
  if (icon) {
    data = ToastData(std::move(message), std::move(icon), duration, ToastType::Default, ToastAnimationStyle::CombatPower);
  } else {
    // No sprite: the view keeps the rise or fall arrow its layout holds.
    data = ToastData(std::move(message), duration, ToastType::Default);
    // This constructor leaves useIcon false and the style at Default, unlike the one that takes a
    // sprite, so both are set by hand.
    data.useIcon = true;
    data.animStyle = ToastAnimationStyle::CombatPower;
  }
  data.isNumericCounter = true;
  data.fromValue = from;
  data.toValue = to;
  data.showSign = showSign;
  data.numberFormat = numberFormat;
  m->ShowToastInternal(data);
}

// Starts the fast fade-out and keeps currentToast, which OnToastHideCompleted resets once the fade
// has ended.
void ToastManager::HideCurrentToast() {
  if (auto* m = Find(false))
    if (ToastUI* toast = m->currentToast.Get()) toast->ForceClose();
}

void ToastManager::ClearAllToasts() {
  if (auto* m = Find(false)) m->ClearAll();
}

bool ToastManager::HasToastMessage(int32_t id) {
  auto* m = Find(false);
  return m != nullptr && m->_toastMessageDataCache.contains(id);
}

// The shared pointer keeps the record valid for the caller even if the cache is cleared later.
std::shared_ptr<const ToastMessageDataSO> ToastManager::GetToastMessageData(int32_t id) {
  auto* m = Find(false);
  if (m == nullptr) return nullptr;
  auto it = m->_toastMessageDataCache.find(id);
  return it != m->_toastMessageDataCache.end() ? it->second : nullptr;
}

// ---- instance ----

ToastUI* ToastManager::CurrentToast() const { return currentToast.Get(); }

// Drops the reference without waiting for the fade-out, so the view's later report matches nothing
// and changes nothing.
void ToastManager::ClearAll() {
  if (ToastUI* toast = currentToast.Get()) toast->ForceClose();
  currentToast.Reset();
}

void ToastManager::ShowToastById(int32_t id, const std::vector<engine::FormatArg>* parameters) {
  auto it = _toastMessageDataCache.find(id);
  if (it == _toastMessageDataCache.end() || !it->second) {
    LogToastError("토스트 메시지 ID " + std::to_string(id) + "를 찾을 수 없습니다");
    return;
  }
  const ToastMessageDataSO& record = *it->second;
  // IsValid rejects a duration of 0 or less, so such a record is held for 0.1 s instead of being
  // refused.
  const float duration = record.duration > 0.0f ? record.duration : 0.1f;
  std::string message = record.message;
  if (parameters != nullptr && !parameters->empty()) {
    // If formatting fails, the message is shown with its placeholders as written.
    if (auto formatted = engine::TryFormatList(message, *parameters)) message = std::move(*formatted);
  }
  ShowToastInternal(ToastData(std::move(message), duration, record.type));
}

void ToastManager::ShowToastInternal(const ToastData& toastData) {
  // Checked before the current toast is touched: a rejected request leaves the one on screen
  // alone.
  if (!toastData.IsValid()) {
    LogToastError("잘못된 토스트 데이터입니다");
    return;
  }
  if (ToastUI* toast = currentToast.Get()) {
    // Makes OnToastHideCompleted ignore reports while the old view closes; ProcessToastAsync
    // clears the flag when the new show begins.
    ignoreHideCallback = true;
    toast->ForceCloseImmediate();
    currentToast.Reset();
  }
  ProcessToastAsync(toastData).Forget();
}

// Takes the data by value because the coroutine can outlive the caller's reference while it waits.
// The task is forgotten, so exceptions are caught and logged here.
engine::Task<> ToastManager::ProcessToastAsync(ToastData toastData) {
  ignoreHideCallback = false;
  std::exception_ptr failure;
  try {
    auto* ui = FindRootManager<UIManager>();
    if (ui == nullptr) {
      LogToastError("UIManager를 찾을 수 없습니다");
      co_return;
    }
    // The view reads this back with an any_cast to ToastData, so the first parameter must be
    // exactly that type.
    UIParams param{toastData};
    auto opening = ui->ShowAsync<ToastUI>(std::move(param));
    engine::Ref<ToastUI> view = co_await opening;
    currentToast = view;
    if (!view) LogToastError("토스트 UI 생성에 실패했습니다");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogToastError("토스트 표시 중 오류 발생: " + RLog::MessageOf(failure));
}

void ToastManager::OnToastHideCompleted(ToastUI* toastUI) {
  if (ignoreHideCallback) return;
  // A late report from an older view must not clear the reference to a newer one.
  if (toastUI != nullptr && currentToast.Get() == toastUI) currentToast.Reset();
}

engine::Task<> ToastManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // The load catches its own exceptions, so a failure there leaves the messages missing but does
  // not fail the initialisation.
  co_await LoadToastMessageDataAsync();
}

engine::Task<> ToastManager::LoadToastMessageDataAsync() {
  std::exception_ptr failure;
  try {
    auto* resources = FindRootManager<ResourceManager>();
    if (resources == nullptr) throw std::runtime_error("ResourceManager를 찾을 수 없습니다");
    ToastMessageDataSO::RegisterAssetLoader();
    auto loading = resources->LoadAllAsync<ToastMessageDataSO>(TOAST_MESSAGE_FOLDER);
    auto records = co_await loading;
    // Cleared after the load has succeeded, so a failed reload keeps the earlier records.
    _toastMessageDataCache.clear();
    for (const auto& record : records) {
      // Null records are skipped, and of two records with the same number the first loaded stays.
      if (!record || _toastMessageDataCache.contains(record->num)) continue;
      _toastMessageDataCache.emplace(record->num, record);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogToastError("토스트 메시지 데이터 로딩 실패: " + RLog::MessageOf(failure));
}

void ToastManager::Cleanup() {
  ClearAll();
  BaseManager::Cleanup();
}

}  // namespace game
