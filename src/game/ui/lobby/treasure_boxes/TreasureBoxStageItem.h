#pragma once
// One row of the treasure-box list: the stage's name, the state of its three boxes (first clear,
// 50 % health, perfect; locked, ready or opened, each with its own colour) and a tap that selects
// the row in the list. A selected row shows its indicator and grows to 1.05.

#include <array>
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/ETreasureBoxState.h"
#include "game/battle/stage/StageUnlockManager.h"

namespace game {

class TreasureBoxListUI;

class TreasureBoxStageItem : public engine::Component {
 public:
  static constexpr float SELECTED_SCALE = 1.05f;
  static constexpr engine::Color LOCKED_COLOR{0.35f, 0.35f, 0.35f, 1.0f};
  static constexpr engine::Color AVAILABLE_COLOR{1.0f, 0.8f, 0.2f, 1.0f};
  static constexpr engine::Color CLAIMED_COLOR{0.3f, 0.7f, 0.35f, 1.0f};

  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::GameObject> _selectedIndicator;
  std::array<engine::Ref<engine::Image>, 3> _boxImages;

  void Initialize(int32_t stageID, EStageType stageType, TreasureBoxListUI* owner);
  // Reads the three box states again.
  void RefreshBoxes();
  void SetSelected(bool selected);
  int32_t StageID() const { return _stageID; }
  EStageType StageType() const { return _stageType; }
  ETreasureBoxState BoxState(size_t index) const { return _states[index]; }
  bool IsSelected() const { return _isSelected; }
  // The first box's screen rectangle (the tutorial's target).
  engine::RectTransform* FirstBoxTransform() const;

 private:
  int32_t _stageID = 0;
  EStageType _stageType = EStageType::Normal;
  engine::Ref<TreasureBoxListUI> _owner;
  std::array<ETreasureBoxState, 3> _states{ETreasureBoxState::Locked, ETreasureBoxState::Locked,
                                           ETreasureBoxState::Locked};
  bool _isSelected = false;
};

}  // namespace game
