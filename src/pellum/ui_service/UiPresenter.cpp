/*
 * Runs the opening and closing of a presenter as coroutines that call its features and its own
 * hooks in a fixed order. Init has to come first, as it binds the service and collects the
 * features that both processes go through. Each process publishes a completion source at its start
 * and completes it after the transitions, or early if the presenter has been destroyed.
 */
#include "pellum/ui_service/UiPresenter.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "pellum/ui_service/PresenterFeatureBase.h"

namespace pellum {

// Follows the object's own active flag, so it stays true while a closing waits for its
// transitions.
bool UiPresenter::IsOpen() const { return gameObject() != nullptr && gameObject()->activeSelf(); }

engine::Task<> UiPresenter::OpenTransitionTask() const {
  return _openTransitionCompletion ? _openTransitionCompletion->GetTask() : engine::Task<>();
}

engine::Task<> UiPresenter::CloseTransitionTask() const {
  return _closeTransitionCompletion ? _closeTransitionCompletion->GetTask() : engine::Task<>();
}

// The raw pointer is handed out only while the service's life token exists, so it is not used
// after the service has gone.
IUiService* UiPresenter::Service() const { return _uiServiceLife.expired() ? nullptr : _uiService; }

void UiPresenter::Init(IUiService* uiService, const std::string& instanceAddress) {
  _uiService = uiService;
  _uiServiceLife = uiService ? uiService->LifeToken() : std::weak_ptr<const void>();
  _instanceAddress = instanceAddress;
  _features.clear();
  std::vector<PresenterFeatureBase*> found = GetComponents<PresenterFeatureBase>();
  // The list is filled before the first feature is told, so a feature that reads Features() in its
  // hook sees all of them.
  for (PresenterFeatureBase* feature : found) _features.emplace_back(feature);
  for (PresenterFeatureBase* feature : found) feature->OnPresenterInitialized(this);
  OnInitialized();
}

void UiPresenter::InternalOpen() { OpenProcessAsync().Forget(); }

void UiPresenter::InternalClose(bool destroy) { CloseProcessAsync(destroy).Forget(); }

void UiPresenter::Close(bool destroy) {
  // typeid(*this) gives the derived presenter's type, because the class is polymorphic.
  if (IUiService* service = Service()) service->CloseUi(&typeid(*this), _instanceAddress, destroy);
}

engine::Task<> UiPresenter::WaitForTransitionsAsync(bool opening) {
  std::vector<engine::Task<>> pending;
  for (const engine::Ref<PresenterFeatureBase>& ref : _features) {
    // A destroyed feature gives a null pointer, which the cast passes on as null, so it is skipped
    // like one without transitions.
    auto* transition = dynamic_cast<ITransitionFeature*>(ref.Get());
    if (transition == nullptr) continue;
    engine::Task<> task = opening ? transition->OpenTransitionTask() : transition->CloseTransitionTask();
    if (!task.State() || task.IsSucceeded()) continue;
    pending.push_back(std::move(task));
  }
  // All pending tasks are gathered first and awaited together, so the wait lasts as long as the
  // longest, not their sum.
  if (!pending.empty()) co_await engine::WhenAll(pending);
}

engine::Task<> UiPresenter::OpenProcessAsync() {
  engine::TaskCompletionSource<> completion;
  // The coroutine keeps its own handle, so it can finish this opening after the presenter is
  // destroyed or a later opening has replaced the member.
  _openTransitionCompletion = completion;
  // Iterates over a copy, so a hook that changes the feature list does not break the loop. These
  // hooks run before the object is activated.
  for (const engine::Ref<PresenterFeatureBase>& ref : std::vector(_features))
    if (PresenterFeatureBase* feature = ref.Get()) feature->OnPresenterOpening();
  gameObject()->SetActive(true);
  OnOpened();
  for (const engine::Ref<PresenterFeatureBase>& ref : std::vector(_features))
    if (PresenterFeatureBase* feature = ref.Get()) feature->OnPresenterOpened();
  co_await WaitForTransitionsAsync(true);
  if (!IsDestroyed()) OnOpenTransitionCompleted();
  completion.TrySetResult();
}

engine::Task<> UiPresenter::CloseProcessAsync(bool destroy) {
  engine::TaskCompletionSource<> completion;
  _closeTransitionCompletion = completion;
  for (const engine::Ref<PresenterFeatureBase>& ref : std::vector(_features))
    if (PresenterFeatureBase* feature = ref.Get()) feature->OnPresenterClosing();
  OnClosed();
  for (const engine::Ref<PresenterFeatureBase>& ref : std::vector(_features))
    if (PresenterFeatureBase* feature = ref.Get()) feature->OnPresenterClosed();
  // The hooks above may have destroyed the presenter; the task is still completed so that nobody
  // waits on it forever.
  if (IsDestroyed()) {
    completion.TrySetResult();
    co_return;
  }
  co_await WaitForTransitionsAsync(false);
  if (IsDestroyed()) {
    completion.TrySetResult();
    co_return;
  }
  gameObject()->SetActive(false);
  OnCloseTransitionCompleted();
  completion.TrySetResult();
  if (destroy) {
    // The service is looked up again at this point because it may have gone during the wait.
    if (IUiService* service = Service()) service->UnloadUi(&typeid(*this), _instanceAddress);
  }
}

}  // namespace pellum
