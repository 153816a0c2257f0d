#pragma once
// The single entry point for toasts: short notices over everything that hold for a moment and
// fade away by themselves. One toast is on screen at a time; a new request closes the one on
// screen at once (no fade-out) and shows itself. The view is ToastUI, opened and hidden through
// the UI manager.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Format.h"
#include "game/core/managers/BaseManager.h"
#include "game/ui/core/ToastMessageDataSO.h"
#include "game/ui/core/ToastData.h"

namespace game {

class ToastUI;

class ToastManager : public BaseManager {
 public:
  static constexpr const char* TOAST_MESSAGE_FOLDER = ToastMessageDataSO::FOLDER;

  // ---- the forms callers use (each finds the manager through the root object) ----
  static void ShowToast(const std::string& message, float duration = 0.1f, ToastType type = ToastType::Default);
  static void ShowToast(const char* message, float duration = 0.1f, ToastType type = ToastType::Default) {
    ShowToast(std::string(message != nullptr ? message : ""), duration, type);
  }
  static void ShowToast(const std::string& message, UISprite iconSprite, float duration = 0.1f,
                        ToastType type = ToastType::Default);
  static void ShowToast(const ToastData& toastData);
  static void ShowToast(int32_t id);
  static void ShowToast(int32_t id, const std::vector<engine::FormatArg>& parameters);
  static void ShowCombatPowerFromTo(int32_t from, int32_t to, UISprite icon = {}, float duration = 1.2f,
                                    bool showSign = false, const std::string& numberFormat = "N0");
  static void HideCurrentToast();
  static void ClearAllToasts();
  static bool HasToastMessage(int32_t id);
  static std::shared_ptr<const ToastMessageDataSO> GetToastMessageData(int32_t id);

  // ---- instance operations ----
  void ShowToastById(int32_t id, const std::vector<engine::FormatArg>* parameters = nullptr);
  // Called by the view when its own fade-out has ended.
  void OnToastHideCompleted(ToastUI* toastUI);

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  ToastUI* CurrentToast() const;
  size_t ToastMessageCount() const { return _toastMessageDataCache.size(); }

 private:
  static ToastManager* Find(bool logMissing);
  void ShowToastInternal(const ToastData& toastData);
  engine::Task<> ProcessToastAsync(ToastData toastData);
  engine::Task<> LoadToastMessageDataAsync();
  void ClearAll();

  engine::Ref<ToastUI> currentToast;
  bool ignoreHideCallback = false;
  std::map<int32_t, std::shared_ptr<const ToastMessageDataSO>> _toastMessageDataCache;
};

}  // namespace game
