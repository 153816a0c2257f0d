#include "game/ui/core/UIManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/core/UITemplates.h"

namespace game {

REGISTER_MANAGER(UIManager);

namespace {

constexpr const char* UI_MANAGER_LOG = "[UIManager] ";

void LogUIError(const std::string& text) { RLog::LogError(UI_MANAGER_LOG + text); }

// A layer as the logs name it: its member name, or the number of a value outside the layers.
std::string LayerText(eUIPosition p) {
  switch (p) {
    case eUIPosition::UI: return "UI";
    case eUIPosition::HUD: return "HUD";
    case eUIPosition::Popup: return "Popup";
    case eUIPosition::Navigator: return "Navigator";
    case eUIPosition::Chat: return "Chat";
    case eUIPosition::Tutorial: return "Tutorial";
    case eUIPosition::SubUI: return "SubUI";
    case eUIPosition::TutorialSubUI: return "TutorialSubUI";
    case eUIPosition::Loading: return "Loading";
  }
  return std::to_string(static_cast<int32_t>(p));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ScreenMap

engine::Ref<engine::GameObject>* UIManager::ScreenMap::Find(ScreenType type) {
  for (auto& entry : _entries)
    if (entry.first == type) return &entry.second;
  return nullptr;
}

void UIManager::ScreenMap::Set(ScreenType type, engine::GameObject* object) {
  if (auto* found = Find(type)) {
    found->Reset(object);
    return;
  }
  _entries.emplace_back(type, engine::Ref<engine::GameObject>(object));
}

void UIManager::ScreenMap::Remove(ScreenType type) {
  std::erase_if(_entries, [type](const Entry& e) { return e.first == type; });
}

// ---------------------------------------------------------------------------------------------
// Helpers

std::string UIManager::TypeName(ScreenType type) { return type.Name(); }

UIBase* UIManager::FindScreen(engine::GameObject* go, ScreenType type) {
  if (!engine::IsAlive(go)) return nullptr;
  for (UIBase* ui : go->GetComponents<UIBase>())
    if (ScreenType(typeid(*ui)) == type) return ui;
  return nullptr;
}

void UIManager::StopTweens(engine::GameObject* go) {
  if (engine::IsAlive(go)) engine::Tweens::KillAllUnder(go, false);
}

void UIManager::StopTweensAndDestroy(engine::GameObject* go) {
  engine::Ref<engine::GameObject> object(go);
  StopTweens(go);
  // Code that stopping the tweens resumes may have destroyed the object at once.
  if (engine::GameObject* alive = object.Get()) engine::Object::Destroy(alive);
}

// ---------------------------------------------------------------------------------------------
// Manager contract

engine::Task<> UIManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // The manager is initialised only with its canvases: after a failed load it reads as not
  // initialised, so start-up does not wait for an answer to a popup it cannot show.
  try {
    co_await LoadCanvasesAsync();
  } catch (...) {
    BaseManager::Cleanup();
    throw;
  }
}

engine::Task<> UIManager::LoadCanvasesAsync() {
  UITemplates::RegisterAll();
  if (!parents) parents.emplace();
  if (!parents->empty()) {
    _canvasesInitialized = true;
    co_return;
  }
  auto* resources = FindRootManager<ResourceManager>();
  if (resources == nullptr) throw std::runtime_error("[UIManager] ResourceManager를 찾을 수 없습니다.");
  std::vector<engine::Task<std::shared_ptr<const engine::GameObjectTemplate>>> loads;
  loads.reserve(UI_POSITION_COUNT);
  for (const char* path : CANVAS_PATHS) loads.push_back(resources->LoadResourceAsync<engine::GameObjectTemplate>(path));
  auto all = engine::WhenAll(std::move(loads));
  auto templates = co_await all;
  // Every canvas template is checked before any is instantiated, so a failed attempt leaves no
  // canvases behind for the next one.
  for (int32_t i = 0; i < UI_POSITION_COUNT; ++i)
    if (!templates[i]) throw std::runtime_error(std::string("[UIManager] 캔버스를 찾을 수 없습니다: ") + CANVAS_PATHS[i]);

  std::vector<engine::Ref<engine::Transform>> made;
  made.reserve(UI_POSITION_COUNT);
  for (int32_t batch = 1; batch <= 3; ++batch) {
    if (batch > 1) co_await engine::NextFrame();
    for (int32_t i = 0; i < UI_POSITION_COUNT; ++i) {
      if (CANVAS_BATCHES[i] != batch) continue;
      engine::GameObject* canvas = engine::Object::Instantiate(*templates[i]);
      made.emplace_back(canvas ? canvas->transform() : nullptr);
    }
  }
  for (auto& canvas : made)
    if (auto* t = canvas.Get()) engine::Object::DontDestroyOnLoad(t->gameObject());
  parents = std::move(made);
  _canvasesInitialized = true;
}

void UIManager::Cleanup() {
  // Stopping a screen's tweens can resume code that opens or closes screens: the maps are
  // emptied first and copies are walked, and a screen opened meanwhile stays registered.
  const std::vector<ScreenMap::Entry> screens[] = {openUI.Snapshot(), closeUI.Snapshot()};
  openUI.Clear();
  closeUI.Clear();
  for (const auto& entries : screens) {
    for (const auto& [type, object] : entries) {
      if (engine::GameObject* go = object.Get()) {
        StopTweensAndDestroy(go);
      }
    }
  }
  bottomTabHideRequestCount = 0;
  bottomTabHUDCache.Reset();
  _canvasesInitialized = false;
  BaseManager::Cleanup();
}

void UIManager::SetParents(std::vector<engine::Ref<engine::Transform>> newParents) { parents = std::move(newParents); }

engine::Transform* UIManager::GetCanvasParent(int32_t position) const {
  if (!parents || position < 0 || position >= static_cast<int32_t>(parents->size())) return nullptr;
  return (*parents)[position].Get();
}

// ---------------------------------------------------------------------------------------------
// Get / Show

UIBase* UIManager::Get(ScreenType type, bool& isOpened) {
  bool created = false;
  return GetInternal(type, isOpened, created);
}

UIBase* UIManager::GetInternal(ScreenType type, bool& isOpened, bool& created) {
  isOpened = false;
  created = false;
  const std::string name = TypeName(type);

  if (auto* entry = openUI.Find(type)) {
    engine::GameObject* go = entry->Get();
    if (UIBase* ui = FindScreen(go, type)) {
      isOpened = true;
      return ui;
    }
    if (go != nullptr) LogUIError("열린 UI " + name + "에서 컴포넌트를 찾을 수 없습니다. 정리합니다.");
    DropRegistration(type);
  }

  if (auto* entry = closeUI.Find(type)) {
    engine::GameObject* go = entry->Get();
    UIBase* ui = FindScreen(go, type);
    if (go != nullptr && ui == nullptr) LogUIError("닫힌 UI " + name + "에서 컴포넌트를 찾을 수 없습니다. 정리합니다.");
    closeUI.Remove(type);
    if (ui != nullptr) return ui;
  }

  try {
    auto* resources = FindRootManager<ResourceManager>();
    if (resources == nullptr) {
      LogUIError("ResourceManager를 찾을 수 없습니다.");
      return nullptr;
    }
    auto screenTemplate = resources->LoadResource<engine::GameObjectTemplate>("UI/" + name);
    if (!screenTemplate) {
      LogUIError("UI 프리팹을 찾을 수 없습니다: Resources/UI/" + name);
      return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(*screenTemplate);
    UIBase* ui = FindScreen(go, type);
    if (ui == nullptr) {
      LogUIError("생성된 프리팹에서 " + name + " 컴포넌트를 찾을 수 없습니다.");
      if (go != nullptr) engine::Object::Destroy(go);
      return nullptr;
    }
    created = true;
    return ui;
  } catch (const std::exception& e) {
    LogUIError(name + " 생성 중 오류: " + e.what());
    return nullptr;
  }
}

UIBase* UIManager::Show(ScreenType type, const UIParams& param) {
  const std::string name = TypeName(type);

  if (auto* entry = openUI.Find(type)) {
    engine::GameObject* go = entry->Get();
    UIBase* ui = FindScreen(go, type);
    if (ui != nullptr && go->activeInHierarchy()) {
      ui->BeginOpening();
      engine::Ref<UIBase> reopening(ui);
      ui->OnShowWhileOpen(param);
      // A reopening hook that destroyed its own screen at once leaves nothing to bring forward.
      if (!reopening) {
        DropRegistration(type);
        return nullptr;
      }
      go->transform()->SetAsLastSibling();
      return ui;
    }
    DropRegistration(type);
  }

  bool isOpened = false;
  bool created = false;
  UIBase* ui = GetInternal(type, isOpened, created);
  if (ui == nullptr) {
    LogUIError(name + " 프리팹을 로드할 수 없습니다.");
    return nullptr;
  }
  if (isOpened) {
    LogUIError(name + " Get에서 isOpen=true 반환 - 로직 오류 발생");
    return ui;
  }
  // An instance that cannot be placed is neither registered nor destroyed: a new one stays where
  // it was made, a reused one stays hidden and is no longer in closeUI.
  if (!_canvasesInitialized && (!parents || parents->empty())) return nullptr;
  // The creation hook of a template stored inactive would otherwise run only at the
  // activation below: after the opening call (the screen would miss its Opened) and after the
  // layer is read (most screens choose their layer in that hook).
  ui->EnsureCreated();
  engine::Transform* canvas = GetCanvasParent(static_cast<int32_t>(ui->uiPosition));
  if (canvas == nullptr) {
    LogUIError(name + "의 UI 위치 " + LayerText(ui->uiPosition) + "에 해당하는 부모가 없습니다.");
    return nullptr;
  }

  engine::GameObject* go = ui->gameObject();
  const int32_t n = canvas->childCount();
  go->transform()->SetParent(canvas, false);
  go->transform()->SetSiblingIndex(n);
  openUI.Set(type, go);
  ui->BeginOpening();
  engine::Ref<UIBase> opening(ui);
  if (UIHandle openedHook = ui->opened) openedHook(param);
  // An opening hook that destroyed its own screen at once leaves nothing to show.
  if (!opening) {
    DropRegistration(type);
    return nullptr;
  }
  ui->uiOptions.isActiveOnLoad = true;
  go->SetActive(true);
  AnalyticsEventLogger::LogEvent(
      AnalyticsEventParams("ui_screen_view").WithParameter("screen_name", name).FirebaseOnly());
  return ui;
}

engine::Task<engine::Ref<UIBase>> UIManager::ShowAsync(ScreenType type, UIParams param) {
  engine::Ref<UIBase> ui(Show(type, param));
  if (!ui) co_return ui;
  // The opening's own OpenedAsync when the screen started it (the default Opened does), so it
  // runs once per opening; otherwise it is started here.
  co_await ui->StartOpenedAsync(param);
  co_return ui;
}

void UIManager::DropRegistration(ScreenType type) { openUI.Remove(type); }

// ---------------------------------------------------------------------------------------------
// Closing

void UIManager::Hide(UIBase* ui, const UIParams& param) {
  if (ui == nullptr) return;
  ScreenType type = typeid(*ui);
  auto* entry = openUI.Find(type);
  if (entry == nullptr) return;
  if (entry->Get() == nullptr || entry->Get() != ui->gameObject()) {
    openUI.Remove(type);
    return;
  }
  CloseScreenAsync(engine::Ref<UIBase>(ui), type, param).Forget();
}

void UIManager::Hide(ScreenType type, const UIParams& param) { HideAsync(type, param).Forget(); }

engine::Task<> UIManager::HideAsync(ScreenType type, UIParams param) {
  auto* entry = openUI.Find(type);
  if (entry == nullptr) co_return;
  engine::GameObject* go = entry->Get();
  if (go == nullptr) {
    openUI.Remove(type);
    co_return;
  }
  UIBase* ui = FindScreen(go, type);
  if (ui == nullptr) {
    LogUIError(TypeName(type) + " 컴포넌트를 찾을 수 없습니다.");
    openUI.Remove(type);
    co_return;
  }
  co_await CloseScreenAsync(engine::Ref<UIBase>(ui), type, std::move(param));
}

engine::Task<> UIManager::CloseScreenAsync(engine::Ref<UIBase> ui, ScreenType type, UIParams param) {
  const eUIPosition layer = ui->uiPosition;
  openUI.Remove(type);
  // The screens it hid come back the moment it is no longer open, not after its closing ends, so
  // what lies under it takes taps again in the same frame.
  if (auto* cover = ui->GetComponent<CoverScreenBelow>()) cover->Release();
  co_await AwaitClosingAsync(ui, type, std::move(param), /*invokeClosed=*/true, " 숨기기 중 오류: ");
  UpdateFrontUI(layer);
}

engine::Task<> UIManager::CloseUIAsync(engine::Ref<UIBase> ui, ScreenType type) {
  return AwaitClosingAsync(std::move(ui), type, {}, /*invokeClosed=*/false, " 닫기 작업 중 오류: ");
}

engine::Task<> UIManager::AwaitClosingAsync(engine::Ref<UIBase> ui, ScreenType type, UIParams param,
                                            bool invokeClosed, const char* failureText) {
  std::exception_ptr failure;
  try {
    if (invokeClosed && ui)
      if (UIHandle closedHook = ui->closed) closedHook(param);
    // A closed hook that destroyed its own screen at once leaves nothing to wait for.
    if (!ui) co_return;
    co_await ui->ClosedAsync(param);
    if (UIBase* screen = ui.Get()) FinishClosing(screen, type);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogUIError(TypeName(type) + failureText + RLog::MessageOf(failure));
    if (UIBase* screen = ui.Get()) {
      StopTweensAndDestroy(screen->gameObject());
    }
  }
}

void UIManager::FinishClosing(UIBase* ui, ScreenType type) {
  engine::GameObject* go = ui->gameObject();
  engine::Ref<UIBase> screen(ui);
  StopTweens(go);
  // Code that stopping the tweens resumes may have destroyed the screen at once.
  if (!screen) return;
  if (ui->uiOptions.isDestroyOnHide) {
    engine::Object::Destroy(go);
    return;
  }
  go->SetActive(false);
  StoreHidden(type, go);
  go->transform()->SetAsFirstSibling();
}

void UIManager::StoreHidden(ScreenType type, engine::GameObject* go) {
  // One hidden instance per type: an older one still cached (a closing that ended after a newer
  // instance was opened and closed) is replaced and stays inactive, no longer tracked.
  closeUI.Set(type, go);
}

void UIManager::ForgetHidden(ScreenType type) {
  auto* entry = closeUI.Find(type);
  if (entry == nullptr) return;
  engine::GameObject* go = entry->Get();
  closeUI.Remove(type);
  if (go != nullptr) StopTweensAndDestroy(go);
}

void UIManager::UpdateFrontUI(eUIPosition up) {
  const auto index = static_cast<int32_t>(up);
  if (!parents || parents->empty() || index < 0 || index >= static_cast<int32_t>(parents->size())) {
    LogUIError("UI 부모 객체가 없거나 잘못된 UI 위치입니다: " + LayerText(up));
    return;
  }
  if ((*parents)[index].Get() == nullptr) LogUIError("UI 부모 객체가 null입니다: " + LayerText(up));
}

// ---------------------------------------------------------------------------------------------
// Queries

UIBase* UIManager::IsOpened(ScreenType type) {
  auto* entry = openUI.Find(type);
  if (entry == nullptr) return nullptr;
  engine::GameObject* go = entry->Get();
  UIBase* ui = FindScreen(go, type);
  if (ui != nullptr && go->activeInHierarchy()) return ui;
  DropRegistration(type);
  return nullptr;
}

bool UIManager::HasOpenUIAtPosition(eUIPosition uiPosition) {
  for (const auto& [type, object] : openUI) {
    engine::GameObject* go = object.Get();
    UIBase* ui = FindScreen(go, type);
    if (ui != nullptr && ui->uiPosition == uiPosition && go->activeInHierarchy()) return true;
  }
  return false;
}

std::vector<UIBase*> UIManager::OpenScreensTopFirst() {
  std::vector<UIBase*> screens;
  for (const auto& [type, object] : openUI) {
    engine::GameObject* go = object.Get();
    UIBase* ui = FindScreen(go, type);
    if (ui != nullptr && go->activeInHierarchy()) screens.push_back(ui);
  }
  std::stable_sort(screens.begin(), screens.end(), [](const UIBase* a, const UIBase* b) {
    if (a->uiPosition != b->uiPosition) return a->uiPosition > b->uiPosition;
    return a->transform()->GetSiblingIndex() > b->transform()->GetSiblingIndex();
  });
  return screens;
}

bool UIManager::HasScreenOver(const UIBase* screen) {
  for (UIBase* ui : OpenScreensTopFirst()) {
    if (ui == screen) return false;
    switch (ui->uiPosition) {
      case eUIPosition::UI:
      case eUIPosition::Navigator:
      case eUIPosition::SubUI:
        return true;
      default:
        break;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Popup queue

void UIManager::ShowQueued(ScreenType type, UIParams param) { EnqueuePopup(PopupJob{type, std::move(param), nullptr, {}}); }

engine::Task<engine::Ref<UIBase>> UIManager::ShowQueuedAsync(ScreenType type, UIParams param) {
  using Source = engine::TaskCompletionSource<engine::Ref<UIBase>>;
  OpenedSignal opened(new Source(), [](Source* source) {
    source->TrySetCanceled();
    delete source;
  });
  engine::Task<engine::Ref<UIBase>> task = opened->GetTask();
  std::vector<engine::Ref<engine::GameObject>> over;
  for (const auto& [openType, object] : openUI) {
    engine::GameObject* go = object.Get();
    UIBase* ui = go != nullptr ? FindScreen(go, openType) : nullptr;
    if (ui == nullptr || ui->uiPosition != eUIPosition::Popup || !go->activeInHierarchy()) continue;
    // The queue's own popup in front is waited for as every job waits for it.
    if (go != queuedInFront.Get()) over.emplace_back(go);
  }
  EnqueuePopup(PopupJob{type, std::move(param), std::move(opened), std::move(over)});
  return task;
}

void UIManager::EnqueuePopup(PopupJob job) {
  popupShowQueue.push_back(std::move(job));
  if (!isProcessingPopupQueue) {
    isProcessingPopupQueue = true;
    ProcessPopupQueueAsync().Forget();
  }
}

void UIManager::ClearPopupQueue() {
  // Taken out first: a dropped job's caller resumes as it is told and may queue again.
  std::deque<PopupJob> dropped;
  dropped.swap(popupShowQueue);
}

engine::Task<> UIManager::ProcessPopupQueueAsync() {
  while (!popupShowQueue.empty()) {
    PopupJob job = std::move(popupShowQueue.front());
    popupShowQueue.pop_front();
    std::exception_ptr failure;
    try {
      co_await RunPopupJobAsync(std::move(job));
    } catch (const engine::OperationCanceled&) {
      // the job's screen or the runtime went away; the queue goes on
    } catch (...) {
      failure = std::current_exception();
    }
    // A failed job is reported and the runner goes on, so the jobs behind it are not
    // stranded until some later ShowQueued.
    if (failure) engine::Engine::Require().ReportUnobservedFailure(failure);
    co_await engine::NextFrame();
    if (IsDestroyed()) break;
  }
  isProcessingPopupQueue = false;
}

engine::Task<> UIManager::RunPopupJobAsync(PopupJob job) {
  do {
    co_await engine::NextFrame();
  } while (HasPopupOpenBesides(job.over));
  engine::Ref<UIBase> ui = co_await ShowAsync(job.type, std::move(job.param));
  queuedInFront.Reset(ui ? ui->gameObject() : nullptr);
  if (job.opened) {
    job.opened->TrySetResult(ui);
    job.opened.reset();
  }
  if (ui) co_await WaitUntilUICloseAsync(ui, job.type);
  queuedInFront.Reset(nullptr);
}

bool UIManager::HasPopupOpenBesides(const std::vector<engine::Ref<engine::GameObject>>& over) {
  for (const auto& [type, object] : openUI) {
    engine::GameObject* go = object.Get();
    UIBase* ui = FindScreen(go, type);
    if (ui == nullptr || ui->uiPosition != eUIPosition::Popup || !go->activeInHierarchy()) continue;
    if (std::none_of(over.begin(), over.end(), [go](const auto& spared) { return spared.Get() == go; })) return true;
  }
  return false;
}

bool UIManager::CountsAsClosed(const engine::Ref<UIBase>& ui, ScreenType type) {
  UIBase* screen = ui.Get();
  if (screen == nullptr || !engine::IsAlive(screen->gameObject())) return true;
  engine::GameObject* go = screen->gameObject();
  if (go->activeInHierarchy()) return false;
  auto* entry = openUI.Find(type);
  return entry == nullptr || entry->Get() == nullptr || entry->Get() != go;
}

engine::Task<> UIManager::WaitUntilUICloseAsync(engine::Ref<UIBase> ui, ScreenType type) {
  if (!ui) co_return;
  do {
    co_await engine::NextFrame();
  } while (!CountsAsClosed(ui, type));
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------------------------------------
// Bulk closing

engine::Task<> UIManager::HideAllUIAtPosition(eUIPosition uiPosition) {
  return HideAllUIAtPositionImpl(uiPosition, std::nullopt);
}

engine::Task<> UIManager::HideAllUIAtPosition(eUIPosition uiPosition, ScreenType excludeType) {
  return HideAllUIAtPositionImpl(uiPosition, excludeType);
}

engine::Task<> UIManager::HideAllUIAtPositionImpl(eUIPosition uiPosition, std::optional<ScreenType> excludeType) {
  std::vector<engine::Task<>> closings;
  for (const auto& [type, object] : openUI.Snapshot()) {
    engine::GameObject* go = object.Get();
    if (go == nullptr) continue;
    if (excludeType && type == *excludeType) continue;
    UIBase* ui = FindScreen(go, type);
    if (ui == nullptr || ui->uiPosition != uiPosition) continue;
    openUI.Remove(type);
    // Taken before the closed hook, which may destroy the screen at once.
    engine::Ref<UIBase> screen(ui);
    try {
      if (UIHandle closedHook = ui->closed) closedHook({});
      closings.push_back(CloseUIAsync(screen, type));
    } catch (const std::exception& e) {
      LogUIError(TypeName(type) + " 닫기 중 오류: " + e.what());
      // Its registration is already gone: destroyed rather than left on screen untracked.
      if (engine::GameObject* alive = object.Get()) {
        StopTweensAndDestroy(alive);
      }
    }
  }
  if (!closings.empty()) co_await engine::WhenAll(closings);
  UpdateFrontUI(uiPosition);
}

// ---------------------------------------------------------------------------------------------
// Bottom tab bar

void UIManager::RequestHideBottomTabHUD() {
  if (bottomTabHideRequestCount++ == 0) SetBottomTabVisible(false);
}

void UIManager::RequestShowBottomTabHUD() {
  if (--bottomTabHideRequestCount > 0) return;
  bottomTabHideRequestCount = 0;
  if (engine::SceneLoader::Get().GetActiveScene().name() == "GameScene") return;
  SetBottomTabVisible(true);
}

void UIManager::SetBottomTabVisible(bool visible) {
  if (!bottomTabHUDCache) bottomTabHUDCache.Reset(dynamic_cast<BottomTabHUD*>(IsOpened<BottomTabHUD>()));
  if (BottomTabHUD* bar = bottomTabHUDCache.Get()) bar->SetActive(visible);
}

}  // namespace game
