#pragma once
// The small preview of a tier's two rewards, shown over its node; the backdrop hides it.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Transform;
}

namespace game {

class ItemDisplayComponent;

class GuildQuestRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> _backdropButton;
  engine::Ref<ItemDisplayComponent> _rewardSlot1;
  engine::Ref<ItemDisplayComponent> _rewardSlot2;

  void Show(engine::Transform* anchor, ECurrencyType type1, int32_t amount1, ECurrencyType type2, int32_t amount2);
  void Hide();

 protected:
  void Awake() override;
};

}  // namespace game
