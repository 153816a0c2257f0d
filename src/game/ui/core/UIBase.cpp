/*
 * Supplies the default life of a screen: one creation, then repeated openings and closings.
 * Creation runs from Awake or from an earlier EnsureCreated, whichever comes first. Opened and
 * outside callers both go through StartOpenedAsync, so they share one task per opening until
 * BeginOpening allows a new one.
 */
#include "game/ui/core/UIBase.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void UIBase::Awake() { EnsureCreated(); }

void UIBase::EnsureCreated() {
  if (_created) return;
  // Set before the hook runs, so a nested call from OnCreate returns instead of recursing.
  _created = true;
  OnCreate();
}

void UIBase::OnCreate() {
  // Both handles call virtual methods and so reach overrides, but they hold a plain this and must
  // not be called after the screen is gone.
  opened = [this](const UIParams& param) { Opened(param); };
  closed = [this](const UIParams& param) { Closed(param); };
}

engine::Task<> UIBase::OpenedAsync(UIParams /*param*/) { co_await engine::NextFrame(); }

void UIBase::Opened(const UIParams& param) { StartOpenedAsync(param).Forget(); }

void UIBase::OnShowWhileOpen(const UIParams& /*param*/) {}

void UIBase::Closed(const UIParams& /*param*/) {
  if (uiPosition == eUIPosition::Popup) MessageBroker().PublishSafe(RewardPopupClosedMessage::Instance());
}

engine::Task<> UIBase::ClosedAsync(UIParams /*param*/) { co_await engine::NextFrame(); }

engine::Task<> UIBase::StartOpenedAsync(const UIParams& param) {
  // Only the first call's parameters reach OpenedAsync; later calls in the same opening get the
  // running task and theirs are ignored.
  if (!_openedAsyncStarted) {
    _openedAsyncStarted = true;
    _openedAsyncTask = OpenedAsync(param);
  }
  return _openedAsyncTask;
}

pellum::IMessageBrokerService& UIBase::MessageBroker() {
  if (_messageBrokerField == nullptr) _messageBrokerField = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  return *_messageBrokerField;
}

void UIBase::SetActive(bool isActive) {
  if (auto* go = gameObject()) go->SetActive(isActive);
}

void UIBase::BindEvent(engine::GameObject* go, const UIEventAction& action, UIEvent type) {
  if (go == nullptr || !action) return;
  auto* handler = go->GetComponent<UIEventHandler>();
  if (handler == nullptr) handler = go->AddComponent<UIEventHandler>();
  if (handler == nullptr) return;
  UIEventSlot& slot = handler->SlotOf(type);
  // Removing first means that binding the same action twice does not make it run twice per event.
  slot.Remove(action);
  slot.Add(action);
}

void UIBase::UnBindEvent(engine::GameObject* go, const UIEventAction& action, UIEvent type) {
  if (go == nullptr) return;
  if (auto* handler = go->GetComponent<UIEventHandler>()) handler->SlotOf(type).Remove(action);
}

}  // namespace game
