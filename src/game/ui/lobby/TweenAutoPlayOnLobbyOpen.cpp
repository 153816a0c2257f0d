/*
 * Awake collects the object's tween animations, OnEnable subscribes to the lobby-tab message, and
 * each message restarts the enabled ones; OnDisable stops them and drops the subscription.
 */
#include "game/ui/lobby/TweenAutoPlayOnLobbyOpen.h"

#include "engine/object/GameObject.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void TweenAutoPlayOnLobbyOpen::Awake() {
  // Clearing first keeps a repeated call from listing an animation twice.
  _tweenAnimations.clear();
  for (engine::TweenAnimation* animation : gameObject()->GetComponents<engine::TweenAnimation>())
    _tweenAnimations.emplace_back(animation);
}

void TweenAutoPlayOnLobbyOpen::OnEnable() {
  // The broker is looked up again at each enabling, so one bound while this component was disabled
  // is picked up.
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) _messageBroker->Subscribe<LobbyTabOpenedMessage>(this, &TweenAutoPlayOnLobbyOpen::OnLobbyTabOpened);
}

void TweenAutoPlayOnLobbyOpen::OnDisable() {
  for (const engine::Ref<engine::TweenAnimation>& ref : _tweenAnimations)
    if (engine::TweenAnimation* animation = ref.Get()) animation->Stop();
  // The broker of the runtime that subscribed, only while it is still the bound one.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    _messageBroker->Unsubscribe<LobbyTabOpenedMessage>(this);
  _messageBroker = nullptr;
}

void TweenAutoPlayOnLobbyOpen::OnLobbyTabOpened(const LobbyTabOpenedMessage&) {
  for (const engine::Ref<engine::TweenAnimation>& ref : _tweenAnimations) {
    // The Ref is resolved at each message, because an animation can be destroyed after Awake
    // collected it.
    engine::TweenAnimation* animation = ref.Get();
    if (animation != nullptr && animation->enabled()) animation->Restart();
  }
}

}  // namespace game
