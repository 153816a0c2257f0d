#pragma once
// One cell of the golden-zergling board. While covered, a tap on the cover raises the screen's
// OnCoverSelect (only while the manager takes picks) and shows this cell's pick button; the pick
// button asks the manager for the single pick of this cell, or opens the gem shop when one cell
// cannot be paid. Uncovered, the cell shows the normal reward found under it. The cover's
// horizontal scale is animated by the flips; a flip cut short (the cell disabled) never leaves
// the cover flat.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class EventZerglingManager;
class EventZerglingUI;
class UIManager;

class ZerglingGameSlot : public engine::Component {
 public:
  static constexpr const char* NORMAL_SELECT_SFX = "event_normal_reward_select";
  static constexpr const char* FINAL_SELECT_SFX = "event_final_reward_select";

  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::Image> _coverImage;
  engine::Ref<engine::Button> _coverButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<engine::Text> _costText;
  float _coverDefaultScaleX = 1.0f;
  engine::Ref<engine::GameObject> _selectionEffect;
  engine::Ref<engine::GameObject> _finalSelectionEffect;

  void InitSlot(EventZerglingUI* screen);
  void UpdateSlot(int32_t index, int32_t rewardIndex);
  void SetButtonActive();
  void SetItemInfo(int32_t rewardIndex);
  void SetItemIcon(int32_t rewardIndex);
  void SetItemCount(int32_t rewardIndex);
  void SetCoverSelect(bool selected);
  bool IsSelected() const;
  bool IsRewarded() const { return _rewardIndex != -1; }
  int32_t RewardIndex() const { return _rewardIndex; }
  int32_t Index() const { return _index; }
  void FlipCoverImage(int32_t flipCount, float seconds);
  void SetCoverOut();
  void SetSelectionEffectActive(bool active);
  void SetFinalSelectionEffectActive(bool active);
  void OnClickNormalButton();
  void OnZerglingSelected();
  void RestoreCoverScaleIfNeeded();
  float DefaultScaleX() const { return _defaultScaleX; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LookUpReferences();
  void SetCoverScaleX(float x);

  EventZerglingManager* _eventZerglingManager = nullptr;
  UIManager* _uiManager = nullptr;
  engine::Ref<EventZerglingUI> _eventZerglingUI;
  engine::SequencePtr _flipSequence;
  int32_t _index = -1;
  int32_t _rewardIndex = -1;
  float _defaultScaleX = 1.0f;
};

}  // namespace game
