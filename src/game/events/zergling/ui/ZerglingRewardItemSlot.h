#pragma once
// One slot of the golden-zergling rare strip: a rare reward, whether it can still be won in the
// current cycle (cover) or was won (received cover), and the blink and prize highlights of the
// rare prize sequence. Switching a highlight on plays its sound.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class EventZerglingManager;

class ZerglingRewardItemSlot : public engine::Component {
 public:
  static constexpr const char* RARE_SELECT_SFX = "event_rare_reward_select";
  static constexpr const char* FINAL_SELECT_SFX = "event_final_reward_select";

  engine::Ref<ItemDisplayComponent> _itemDisplay;
  engine::Ref<engine::GameObject> _receiveCover;
  engine::Ref<engine::GameObject> _cover;
  engine::Ref<engine::GameObject> _neonEffect;
  engine::Ref<engine::GameObject> _selectEffect;
  engine::Ref<engine::GameObject> _finalSelectEffect;

  void SetSlot(int32_t rareIndex, bool canReward);
  void SetNeonEffectActive(bool active);
  void SetSelectEffectActive(bool active);
  void SetFinalSelectEffectActive(bool active);
  bool CanReward() const { return _canReward; }

 private:
  static void SetEffect(engine::GameObject* effect, bool active, const char* sfx);

  EventZerglingManager* _eventZerglingManager = nullptr;
  bool _canReward = false;
};

}  // namespace game
