#pragma once
// One box on the infinity-craft conveyor: a slot's rewards, its free or paid mark (a paid slot
// with the store's price), whether it is the slot up for claim and whether it was claimed; it
// plays the box's opening when the slot is claimed. A box without a row is a dummy: an empty
// box in the opened state that fills the belt where the sequence has no slot. Every layout
// reference may be missing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/events/InfinityCraftTableDataData.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// Stands as the receiver of the box animation's events; it has no behaviour of its own.
class InfinityCraftAnimEventReceiver : public engine::Component, public engine::AnimationEventReceiver {};

class InfinityCraftSlotItemUI : public engine::Component {
 public:
  using Row = std::shared_ptr<const InfinityCraftTableDataData>;
  static constexpr const char* ANIM_OPEN_TRIGGER = "Open";
  static constexpr const char* ANIM_END_STATE = "InfinityCraftConveyorSlot_End";
  static constexpr const char* ANIM_IDLE_STATE = "InfinityCraftConveyorSlot_Idle";
  // The distance between two reward tiles of a box; the shown tiles stand centred on the box.
  static constexpr float REWARD_STEP = 84.0f;

  engine::Ref<engine::Animator> _conveyorBoxAnimator;
  engine::Ref<engine::GameObject> _labelsNormal;
  engine::Ref<engine::GameObject> _labelsAction;
  engine::Ref<engine::GameObject> _freeLabel;
  engine::Ref<engine::GameObject> _paidLabel;
  engine::Ref<engine::Text> _paidAmountText;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplaysNormal;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplaysAction;

  const Row& Data() const { return _data; }
  bool IsClaimed() const { return _isClaimed; }
  bool IsAction() const { return _isAction; }
  engine::RectTransform* Rect();
  const std::optional<std::string>& LastBoxState() const { return _lastBoxState; }

  void Bind(Row data, bool isClaimed);
  void BindDummy(bool isClaimed);
  void SetClaimed(bool claimed);
  void SetActionSlot(bool isAction);
  // A cancelled `token` ends the wait with OperationCanceled.
  engine::Task<> PlayClaimAnimationAsync(bool skipAnimation, engine::CancellationToken token = {});
  void RefreshItemDisplays();
  void SetItemDisplaysActive(bool active);
  // The store's price text of a product ("N/A" while it has none), or the product id itself
  // without a store or when that text is empty.
  static std::string PriceText(const std::string& productId);

 private:
  void SetBoxState();
  void SetMarks();
  void SetGroups();
  void FillGroup(const std::vector<engine::Ref<ItemDisplayComponent>>& group);

  Row _data;
  bool _isClaimed = false;
  bool _isAction = false;
  engine::Ref<engine::RectTransform> _rect;
  std::optional<std::string> _lastBoxState;
};

}  // namespace game
