#pragma once
// Owner of every screen: the nine layer canvases, one instance per screen type, opening and
// closing by type, the cache of hidden screens, the one-at-a-time popup queue and the bulk
// closings of a layer.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/managers/BaseManager.h"
#include "game/ui/core/IUIService.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIType.h"

namespace game {

class BottomTabHUD;

class UIManager : public BaseManager, public IUIService {
 public:
  using ScreenType = UIType;

  // The canvas templates in layer order, and the batch (1–3) each is instantiated in.
  static constexpr const char* CANVAS_PATHS[UI_POSITION_COUNT] = {
      "UI/@UI",  "UI/@HUD",   "UI/@Popup",           "UI/@Navigation",    "UI/@Chat",
      "UI/@Tutorial", "UI/@SubUI", "UI/@TutorialSubUI", "UI/@ServerLoading"};
  static constexpr int32_t CANVAS_BATCHES[UI_POSITION_COUNT] = {1, 1, 1, 2, 2, 2, 3, 3, 3};

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The class name of a screen type ("ToastUI"): its template is "UI/" + this name.
  static std::string TypeName(ScreenType type);

  void SetParents(std::vector<engine::Ref<engine::Transform>> parents);
  engine::Transform* GetCanvasParent(int32_t position) const;
  bool CanvasesInitialized() const { return _canvasesInitialized; }

  // ---- opening ----
  UIBase* Show(ScreenType type, const UIParams& param = {});
  template <class T>
  T* Show(const UIParams& param = {}) {
    return dynamic_cast<T*>(Show(typeid(T), param));
  }
  engine::Task<engine::Ref<UIBase>> ShowAsync(ScreenType type, UIParams param = {});
  template <class T>
  engine::Task<engine::Ref<T>> ShowAsync(UIParams param = {}) {
    engine::Ref<UIBase> ui = co_await ShowAsync(typeid(T), std::move(param));
    co_return engine::Ref<T>(dynamic_cast<T*>(ui.Get()));
  }

  // ---- closing ----
  void Hide(UIBase* ui, const UIParams& param = {});
  void Hide(ScreenType type, const UIParams& param = {});
  template <class T>
  void Hide(const UIParams& param = {}) {
    Hide(typeid(T), param);
  }
  engine::Task<> HideAsync(ScreenType type, UIParams param = {});
  template <class T>
  engine::Task<> HideAsync(UIParams param = {}) {
    return HideAsync(typeid(T), std::move(param));
  }
  template <class T>
  void HideAndCleanQueue(const UIParams& param = {}) {
    ClearPopupQueue();
    Hide(typeid(T), param);
  }

  // Destroys the hidden instance of the type kept for its next opening, so that opening builds
  // the screen anew from its template (an open one is left alone).
  void ForgetHidden(ScreenType type);

  // ---- queries ----
  // The instance of type (the open one, else one taken out of the hidden cache, else a new
  // one); isOpened tells whether it was the open one.
  UIBase* Get(ScreenType type, bool& isOpened);
  template <class T>
  T* Get(bool& isOpened) {
    return dynamic_cast<T*>(Get(typeid(T), isOpened));
  }
  // The open, active screen of the type, or none (a stale registration is dropped).
  UIBase* IsOpened(ScreenType type);
  template <class T>
  UIBase* IsOpened() {
    return IsOpened(typeid(T));
  }
  bool HasOpenUIAtPosition(eUIPosition uiPosition);
  // The first open, active screen that implements the interface I, or none.
  template <class I>
  I* OpenUIWithInterface() {
    for (const auto& [type, object] : openUI) {
      engine::GameObject* go = object.Get();
      UIBase* ui = go ? FindScreen(go, type) : nullptr;
      if (ui == nullptr || !go->activeInHierarchy()) continue;
      if (I* found = dynamic_cast<I*>(ui)) return found;
    }
    return nullptr;
  }
  template <class I>
  bool HasOpenUIWithInterface() {
    return OpenUIWithInterface<I>() != nullptr;
  }
  bool HasPopupOpen() { return HasOpenUIAtPosition(eUIPosition::Popup); }
  // The open, active screens from the topmost down, as they are drawn and hit: a higher layer
  // over a lower one, within a layer the later child of the layer's canvas over the earlier.
  std::vector<UIBase*> OpenScreensTopFirst();
  // Another screen stands open in this one's place: a screen, sub-screen or navigation screen above
  // it. A popup does not count (the screen stays in sight behind its dim), nor do bars of the HUD,
  // toasts, tutorials, chat and loading screens.
  bool HasScreenOver(const UIBase* screen);

  // ---- popup queue and bulk closing ----
  void ShowQueued(ScreenType type, UIParams param = {});
  template <class T>
  void ShowQueued(UIParams param = {}) {
    ShowQueued(typeid(T), std::move(param));
  }
  // The queued opening of a popup that an opening at once would have put over the screens open
  // now (a reopened mode screen): it waits for the queued popups before it and for every popup
  // opened after the request (a claim's reward popup), and opens over those open at the request.
  // The task ends when the queue has opened it (with the screen, or none when it could not be
  // opened), so the caller fills a popup that stands in front alone. A job dropped before its
  // turn (ClearPopupQueue, a scene change) ends the task as canceled (engine::OperationCanceled).
  engine::Task<engine::Ref<UIBase>> ShowQueuedAsync(ScreenType type, UIParams param = {});
  template <class T>
  engine::Task<engine::Ref<T>> ShowQueuedAsync(UIParams param = {}) {
    engine::Ref<UIBase> ui = co_await ShowQueuedAsync(typeid(T), std::move(param));
    co_return engine::Ref<T>(dynamic_cast<T*>(ui.Get()));
  }
  void ClearPopupQueue();
  size_t QueuedPopupCount() const { return popupShowQueue.size(); }
  bool IsProcessingPopupQueue() const { return isProcessingPopupQueue; }

  engine::Task<> HideAllUIAtPosition(eUIPosition uiPosition);
  engine::Task<> HideAllUIAtPosition(eUIPosition uiPosition, ScreenType excludeType);
  engine::Task<> HideAllPopups() { return HideAllUIAtPosition(eUIPosition::Popup); }
  engine::Task<> HideAllPopups(ScreenType exceptUIType) { return HideAllUIAtPosition(eUIPosition::Popup, exceptUIType); }
  engine::Task<> HideAllSubUI() { return HideAllUIAtPosition(eUIPosition::SubUI); }
  engine::Task<> HideAllSubUI(ScreenType exceptUIType) { return HideAllUIAtPosition(eUIPosition::SubUI, exceptUIType); }

  // ---- the lobby's bottom tab bar ----
  void RequestHideBottomTabHUD();
  void RequestShowBottomTabHUD();
  int32_t BottomTabHideRequestCount() const { return bottomTabHideRequestCount; }

  // Stops, without completing, every tween whose target is a component of go or of its
  // descendants (inactive ones included).
  static void StopTweens(engine::GameObject* go);
  // Stops the object's tweens, then destroys it unless the code they resumed already did.
  static void StopTweensAndDestroy(engine::GameObject* go);
  // The screen component of exactly the given class on go, or none.
  static UIBase* FindScreen(engine::GameObject* go, ScreenType type);

 private:
  // Insertion-ordered map from screen type to the screen's object.
  class ScreenMap {
   public:
    using Entry = std::pair<ScreenType, engine::Ref<engine::GameObject>>;
    engine::Ref<engine::GameObject>* Find(ScreenType type);
    bool Contains(ScreenType type) { return Find(type) != nullptr; }
    void Set(ScreenType type, engine::GameObject* object);
    void Remove(ScreenType type);
    void Clear() { _entries.clear(); }
    std::vector<Entry> Snapshot() const { return _entries; }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

   private:
    std::vector<Entry> _entries;
  };

  // The caller of ShowQueuedAsync, told when its screen has been opened; the last copy of a
  // job that never opened it cancels the caller's task.
  using OpenedSignal = std::shared_ptr<engine::TaskCompletionSource<engine::Ref<UIBase>>>;
  struct PopupJob {
    ScreenType type;
    UIParams param;
    OpenedSignal opened;
    // The popups the job opens over (ShowQueuedAsync: those open at the request).
    std::vector<engine::Ref<engine::GameObject>> over;
  };

  // Loads and instantiates the canvases (or only marks them ready when `parents` is filled).
  engine::Task<> LoadCanvasesAsync();
  UIBase* GetInternal(ScreenType type, bool& isOpened, bool& created);
  // The closing of one registered screen: the closed handle, ClosedAsync, destroy or keep, then
  // the layer check (the registration has been checked by the caller).
  engine::Task<> CloseScreenAsync(engine::Ref<UIBase> ui, ScreenType type, UIParams param);
  // Bulk closing of one screen: ClosedAsync, tween stop, destroy or keep.
  engine::Task<> CloseUIAsync(engine::Ref<UIBase> ui, ScreenType type);
  // The guarded part of a closing: the closed handle (when asked), ClosedAsync, then destroy or
  // keep; a failure is logged with failureText and the screen destroyed.
  engine::Task<> AwaitClosingAsync(engine::Ref<UIBase> ui, ScreenType type, UIParams param, bool invokeClosed,
                                   const char* failureText);
  // Destroys the screen's object, or deactivates it into the hidden cache and moves it to the
  // back of its layer.
  void FinishClosing(UIBase* ui, ScreenType type);
  void StoreHidden(ScreenType type, engine::GameObject* go);
  // A registration whose object stopped being a usable open screen is dropped; the object stays
  // where it is.
  void DropRegistration(ScreenType type);
  void UpdateFrontUI(eUIPosition up);
  engine::Task<> HideAllUIAtPositionImpl(eUIPosition uiPosition, std::optional<ScreenType> excludeType);
  engine::Task<> ProcessPopupQueueAsync();
  void EnqueuePopup(PopupJob job);
  engine::Task<> RunPopupJobAsync(PopupJob job);
  // An open popup other than those given.
  bool HasPopupOpenBesides(const std::vector<engine::Ref<engine::GameObject>>& over);
  engine::Task<> WaitUntilUICloseAsync(engine::Ref<UIBase> ui, ScreenType type);
  bool CountsAsClosed(const engine::Ref<UIBase>& ui, ScreenType type);
  void SetBottomTabVisible(bool visible);

  std::optional<std::vector<engine::Ref<engine::Transform>>> parents;
  ScreenMap openUI;
  ScreenMap closeUI;
  std::deque<PopupJob> popupShowQueue;
  bool isProcessingPopupQueue = false;
  // The popup the running job opened, until it has closed.
  engine::Ref<engine::GameObject> queuedInFront;
  bool _canvasesInitialized = false;
  int32_t bottomTabHideRequestCount = 0;
  engine::Ref<BottomTabHUD> bottomTabHUDCache;
};

}  // namespace game
