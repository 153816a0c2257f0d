#pragma once
// One treasure-box button of a stage strip. It shows a display copy of one box (locked, available
// or claimed) and reports a tap with (stage id, box type) through OnTreasureBoxClicked; it never
// claims or stores anything. The button stays usable in every state (a locked or claimed box is
// previewed by the owner). A tap without a box does nothing.

#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/core/messages/TreasureBoxMessages.h"

namespace game {

class TreasureBoxDisplayComponent : public engine::Component {
 public:
  static constexpr float CLICK_SCALE = 1.1f;
  static constexpr float CLICK_STEP_SECONDS = 0.1f;

  engine::Ref<engine::Button> _treasureBoxButton;
  engine::Ref<engine::Image> _treasureBoxIcon;
  engine::Ref<engine::GameObject> _lockOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _availableGlow;
  engine::Ref<engine::GameObject> _availableGlow2;

  engine::Event<int32_t, ETreasureBoxType> OnTreasureBoxClicked;

  void SetupTreasureBox(int32_t stageID, const TreasureBoxData& data);
  void UpdateState(ETreasureBoxState state);
  engine::RectTransform* GetTreasureBoxButtonTransform() const;
  const std::optional<TreasureBoxData>& BoxData() const { return _treasureBoxData; }
  int32_t StageID() const { return _stageID; }
  // The tap itself (the button's handler).
  void OnClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::optional<TreasureBoxData> _treasureBoxData;
  int32_t _stageID = 0;
};

}  // namespace game
