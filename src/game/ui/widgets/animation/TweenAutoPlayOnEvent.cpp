/*
 * Turns broker messages into commands for the tween animations on the same element. The configured
 * _eventActions list is reduced to _eventActionMap, one action per event type, and Subscribe walks
 * that map to decide which messages to listen for. An arriving message goes through OnEvent, which
 * runs the action at once or after a delay. Subscriptions and delays last only while the component
 * is enabled, so edits to the list go through Resubscribe to bring map and subscriptions back in
 * step.
 */
#include "game/ui/widgets/animation/TweenAutoPlayOnEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// One payload-free notice per event type: subscribing it, and taking it away again.
template <class M>
void SubscribeNotice(pellum::IMessageBrokerService& broker, TweenAutoPlayOnEvent* owner, TweenEventType type) {
  // The callback holds a Ref rather than the raw owner, so a message delivered after the owner is
  // destroyed does nothing.
  engine::Ref<TweenAutoPlayOnEvent> self(owner);
  broker.Subscribe<M>(owner, std::function<void(const M&)>([self, type](const M&) {
                        if (TweenAutoPlayOnEvent* live = self.Get()) live->OnEvent(type);
                      }));
}

}  // namespace

void TweenAutoPlayOnEvent::Awake() {
  // The animations are collected once, here; RunAction and OnDisable work from this list.
  for (engine::TweenAnimation* animation : GetComponents<engine::TweenAnimation>()) _tweenAnimations.emplace_back(animation);
  BuildEventMap();
}

void TweenAutoPlayOnEvent::BuildEventMap() {
  _eventActionMap.clear();
  // The first enabled entry for a type wins. With two enabled GamePause entries the second is
  // ignored, but if the first is disabled the second is used.
  for (const EventAction& action : _eventActions)
    if (action.isEnabled && !_eventActionMap.contains(action.eventType)) _eventActionMap.emplace(action.eventType, action);
}

void TweenAutoPlayOnEvent::OnEnable() {
  // The result may be null; Subscribe then registers no callbacks.
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // A cancelled source stays cancelled, so every enable needs a fresh one for its delayed actions.
  _visibleCts = std::make_unique<engine::CancellationTokenSource>();
  Subscribe();
}

void TweenAutoPlayOnEvent::OnDisable() {
  // Drops actions still waiting out their delay, so they do not fire on an element that has been
  // hidden.
  if (_visibleCts) _visibleCts->Cancel();
  for (const auto& ref : _tweenAnimations)
    if (engine::TweenAnimation* animation = ref.Get()) animation->Stop();
  Unsubscribe();
}

void TweenAutoPlayOnEvent::OnDestroy() { Unsubscribe(); }

void TweenAutoPlayOnEvent::Subscribe() {
  _subscribedEventTypes.clear();
  pellum::IMessageBrokerService* broker = _messageBroker;
  // Activation and expiry arrive as one message type, so this flag keeps the callback from being
  // registered twice when both are configured.
  bool membership = false;
  for (const auto& [type, action] : _eventActionMap) {
    if (broker != nullptr) {
      switch (type) {
        case TweenEventType::GamePause: SubscribeNotice<GamePauseMessage>(*broker, this, type); break;
        case TweenEventType::GameResume: SubscribeNotice<GameResumeMessage>(*broker, this, type); break;
        case TweenEventType::StageRewardsSaved: SubscribeNotice<StageRewardsSavedMessage>(*broker, this, type); break;
        case TweenEventType::StageRewardsSaveFailed: SubscribeNotice<StageRewardsSaveFailedMessage>(*broker, this, type); break;
        case TweenEventType::LobbyTabOpened: SubscribeNotice<LobbyTabOpenedMessage>(*broker, this, type); break;
        case TweenEventType::LobbyInitializationCompleted:
          SubscribeNotice<LobbyInitializationCompletedMessage>(*broker, this, type);
          break;
        case TweenEventType::MembershipActivated:
        case TweenEventType::MembershipExpired:
          if (!membership) {
            membership = true;
            engine::Ref<TweenAutoPlayOnEvent> self(this);
            broker->Subscribe<MembershipStatusChangedMessage>(
                this, std::function<void(const MembershipStatusChangedMessage&)>([self](const MembershipStatusChangedMessage& m) {
                  // The callback reports whichever state the message carries. If only
                  // MembershipActivated is configured, an expiry finds no entry in OnEvent and is
                  // ignored.
                  if (TweenAutoPlayOnEvent* live = self.Get())
                    live->OnEvent(m.IsActive ? TweenEventType::MembershipActivated : TweenEventType::MembershipExpired);
                }));
          }
          break;
        case TweenEventType::IAPInitialized: SubscribeNotice<IAPInitializedMessage>(*broker, this, type); break;
        case TweenEventType::RewardPopupClosed: SubscribeNotice<RewardPopupClosedMessage>(*broker, this, type); break;
        case TweenEventType::ContentUnlocked: SubscribeNotice<ContentUnlockedMessage>(*broker, this, type); break;
      }
    }
    _subscribedEventTypes.push_back(type);
  }
}

void TweenAutoPlayOnEvent::Unsubscribe() {
  // The stored pointer is used only while the installer still returns that same broker. If the
  // service was removed or replaced, the old pointer is merely compared, not called.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->UnsubscribeAll(this);
  }
  _subscribedEventTypes.clear();
}

void TweenAutoPlayOnEvent::Resubscribe() {
  // A hidden component has no subscriptions to renew, so only its map is rebuilt and the next
  // OnEnable subscribes from it.
  const bool visible = isActiveAndEnabled();
  if (visible) Unsubscribe();
  // The map has to be rebuilt before Subscribe, which reads the event types from it.
  BuildEventMap();
  if (visible) Subscribe();
}

void TweenAutoPlayOnEvent::AddEventAction(TweenEventType eventType, TweenActionType actionType, float delay) {
  // The new entry goes last and is enabled, so an earlier enabled entry for the same type still
  // takes precedence.
  _eventActions.push_back({eventType, actionType, delay, true});
  Resubscribe();
}

void TweenAutoPlayOnEvent::RemoveEventAction(TweenEventType eventType) {
  // Removes every entry of the type, duplicates included.
  std::erase_if(_eventActions, [&](const EventAction& a) { return a.eventType == eventType; });
  Resubscribe();
}

void TweenAutoPlayOnEvent::SetEventEnabled(TweenEventType eventType, bool enabled) {
  auto it = std::find_if(_eventActions.begin(), _eventActions.end(),
                         [&](const EventAction& a) { return a.eventType == eventType; });
  // For a type that was never configured, nothing changes and the subscriptions are left as they
  // are.
  if (it == _eventActions.end()) return;
  it->isEnabled = enabled;
  Resubscribe();
}

void TweenAutoPlayOnEvent::OnEvent(TweenEventType eventType) {
  auto it = _eventActionMap.find(eventType);
  if (it == _eventActionMap.end() || _tweenAnimations.empty()) return;
  // Copied out of the map, so the action does not depend on the entry surviving a rebuild.
  const EventAction action = it->second;
  if (action.delay > 0.0f && _visibleCts) {
    // The token belongs to the current enabled period, so hiding the element and showing it again
    // does not revive an old delay. The action type is passed by value, so later edits to the list
    // do not alter an action already waiting.
    RunDelayedAsync(action.actionType, action.delay, _visibleCts->Token()).Forget();
  } else {
    RunAction(action.actionType);
  }
}

engine::Task<> TweenAutoPlayOnEvent::RunDelayedAsync(TweenActionType action, float delay, engine::CancellationToken token) {
  // The delay is rounded to whole milliseconds, 0.25 s becoming 250, and runs on scaled game time.
  // Cancellation comes back as true instead of an exception.
  const bool canceled = co_await engine::SuppressCancellationThrow(
      engine::Delay(static_cast<int32_t>(std::lround(delay * 1000.0f)), engine::DelayType::Scaled, token));
  // Both cases end here before the animation list is read, which would not be valid on a destroyed
  // component.
  if (canceled || IsDestroyed()) co_return;
  RunAction(action);
}

void TweenAutoPlayOnEvent::RunAction(TweenActionType action) {
  // Iterates over a copy of the list, so a change to _tweenAnimations while an animation reacts
  // cannot invalidate the loop. The entries are Refs, and one whose animation is gone yields null
  // and is skipped.
  for (const auto& ref : std::vector(_tweenAnimations)) {
    engine::TweenAnimation* animation = ref.Get();
    // Only an animation marked active (enabled) on a shown element takes the action.
    if (animation == nullptr || !animation->enabled() || !animation->gameObject()->activeInHierarchy()) continue;
    switch (action) {
      case TweenActionType::Restart: animation->Restart(); break;
      case TweenActionType::Play: animation->Play(); break;
      case TweenActionType::PlayForward: animation->PlayForward(); break;
      case TweenActionType::PlayBackward: animation->PlayBackward(); break;
      case TweenActionType::Rewind: animation->Rewind(); break;
      case TweenActionType::Pause: animation->Pause(); break;
      case TweenActionType::TogglePause: animation->TogglePause(); break;
      case TweenActionType::Complete: animation->Complete(); break;
    }
  }
}

}  // namespace game
