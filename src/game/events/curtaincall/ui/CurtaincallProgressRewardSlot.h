#pragma once
// One cell of the curtain-call reward list: the reward's accumulated point requirement ("{0}+"
// for the repeatable reward, the "reward_received" label once claimed), its icon and amount, a
// dimmed mark over a claimed reward (never over the repeatable one) and a highlight while it can
// be claimed. The cell's button is interactable only while the reward can be claimed; a tap on a
// dead cell reaches the icon's own detail popup.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ItemDisplayComponent;

class CurtaincallProgressRewardSlot : public engine::Component {
 public:
  using ClickCallback = std::function<void(int32_t)>;

  engine::Ref<engine::Text> _reqStageText;
  engine::Ref<ItemDisplayComponent> _itemDisplayComponent;
  engine::Ref<engine::GameObject> _dimmedImage;
  engine::Ref<engine::GameObject> _highlightImage;
  engine::Ref<engine::Button> _button;

  void Setup(int32_t index, int64_t reqStage, ECurrencyType currencyType, int32_t amount, bool isClaimable, bool isClaimed,
             bool isRepeatable, ClickCallback onClicked);
  // No action: rewards are claimed automatically by the progress track.
  void OnButtonClicked() {}

  int32_t Index() const { return _index; }

 protected:
  void OnDestroy() override;

 private:
  int32_t _index = 0;
  ClickCallback _onClicked;
};

}  // namespace game
