#pragma once
// The button of one free reward (the reward is chosen where the button is laid out). It asks the
// free reward manager whether the reward can be claimed, covers itself while it cannot, and on a
// tap claims through the manager, which grants, shows the reward popup and saves. The outcome is
// raised through OnClaimSucceeded / OnClaimFailed (message for the player). After any tap the
// button is covered and inert until a refresh finds the reward claimable again: the refresh runs
// when the button is shown and after SetRewardId, never on a timer.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/packages/EFreeRewardId.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class FreeRewardManager;
class RedDotComponent;

class FreeRewardClaimButton : public engine::Component {
 public:
  EFreeRewardId _rewardId = EFreeRewardId::None;
  // Left empty, the button on the same element is used.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _overlay;
  engine::Ref<RedDotComponent> _redDot;

  engine::Event<> OnClaimSucceeded;
  engine::Event<const std::string&> OnClaimFailed;

  void SetRewardId(EFreeRewardId id);
  void SetReddotNode(const std::string& nodeName);
  void RefreshOverlayByCurrentState();
  engine::Task<> OnClickAsync();
  void FailWith(const std::string& message);

  EFreeRewardId RewardId() const { return _rewardId; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetClaimable(bool claimable);

  FreeRewardManager* _freeRewardManager = nullptr;
  bool _wired = false;
};

}  // namespace game
