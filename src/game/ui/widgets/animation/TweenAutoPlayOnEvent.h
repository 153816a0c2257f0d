#pragma once
// Runs an action on the tween animations of its element when a broker message arrives: one
// record per event type (the first enabled record of a type serves it), optionally after a delay
// of game time that is dropped when the element is hidden first. Subscribed while the element is
// visible; hiding stops the element's animations and unsubscribes.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/util/Enum.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

#define TWEEN_EVENT_TYPE_MEMBERS(X)  \
  X(GamePause, 0)                    \
  X(GameResume, 1)                   \
  X(StageRewardsSaved, 2)            \
  X(StageRewardsSaveFailed, 3)       \
  X(LobbyTabOpened, 4)               \
  X(LobbyInitializationCompleted, 5) \
  X(MembershipActivated, 6)          \
  X(MembershipExpired, 7)            \
  X(IAPInitialized, 8)               \
  X(RewardPopupClosed, 9)            \
  X(ContentUnlocked, 10)
VORDAN_ENUM(TweenEventType, int32_t, TWEEN_EVENT_TYPE_MEMBERS)

#define TWEEN_ACTION_TYPE_MEMBERS(X) \
  X(Restart, 0)                      \
  X(Play, 1)                         \
  X(PlayForward, 2)                  \
  X(PlayBackward, 3)                 \
  X(Rewind, 4)                       \
  X(Pause, 5)                        \
  X(TogglePause, 6)                  \
  X(Complete, 7)
VORDAN_ENUM(TweenActionType, int32_t, TWEEN_ACTION_TYPE_MEMBERS)

struct EventAction {
  TweenEventType eventType = TweenEventType::GamePause;
  TweenActionType actionType = TweenActionType::Restart;
  float delay = 0.0f;
  bool isEnabled = true;
};

class TweenAutoPlayOnEvent : public engine::Component {
 public:
  std::vector<EventAction> _eventActions;

  void AddEventAction(TweenEventType eventType, TweenActionType actionType, float delay);
  void RemoveEventAction(TweenEventType eventType);
  void SetEventEnabled(TweenEventType eventType, bool enabled);

  // A message of that event type arrived (what the broker handlers call).
  void OnEvent(TweenEventType eventType);
  const std::map<TweenEventType, EventAction>& EventActionMap() const { return _eventActionMap; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildEventMap();
  void Subscribe();
  void Unsubscribe();
  void Resubscribe();
  void RunAction(TweenActionType action);
  engine::Task<> RunDelayedAsync(TweenActionType action, float delay, engine::CancellationToken token);

  std::vector<engine::Ref<engine::TweenAnimation>> _tweenAnimations;
  std::map<TweenEventType, EventAction> _eventActionMap;
  std::vector<TweenEventType> _subscribedEventTypes;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::unique_ptr<engine::CancellationTokenSource> _visibleCts;
};

}  // namespace game
