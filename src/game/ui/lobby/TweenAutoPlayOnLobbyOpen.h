#pragma once
// Replays the tween animations of its own lobby object each time the lobby tab is opened
// (LobbyTabOpenedMessage): every collected animation that is enabled restarts from the start;
// disabled ones are left alone. It listens only while enabled, and stops its tweens when disabled.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenAnimation.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct LobbyTabOpenedMessage;

class TweenAutoPlayOnLobbyOpen : public engine::Component {
 public:
  void OnLobbyTabOpened(const LobbyTabOpenedMessage& message);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::vector<engine::Ref<engine::TweenAnimation>> _tweenAnimations;
};

}  // namespace game
