#pragma once
// One stage row of the treasure-box list: the stage's name, its clear status ("perfect", "cleared
// with N % health", "cleared" or nothing), the clear / perfect / all-claimed overlays, a
// background by track and selection, and the stage's strip of three boxes. The row only shows
// copies: a tap on a box goes to TreasureBoxManager.OnTreasureBoxClicked through the strip; the
// row answers the resulting click message for its own stage by telling the tutorial about the
// first-clear box of stage 2001 (block 2) and by asking the list to preview a box that cannot be
// opened (an available one is claimed by the lobby screen). A selected row shows its indicator and
// grows to 1.05. Missing managers, layout references or records skip the step that needs them.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/messages/TreasureBoxMessages.h"

namespace game {

class StageTreasureBoxSystemComponent;
class TreasureBoxListUI;
class TreasureBoxManager;

class TreasureBoxStageItem : public engine::Component {
 public:
  static constexpr float SELECTED_SCALE = 1.05f;
  static constexpr float PRESSED_SCALE = 0.95f;
  static constexpr float SELECT_SECONDS = 0.2f;
  static constexpr float PRESS_STEP_SECONDS = 0.1f;
  // The tutorial's treasure-box step: its block and the stage whose first-clear box it points at.
  static constexpr int32_t TUTORIAL_BLOCK = 2;
  static constexpr int32_t TUTORIAL_STAGE_ID = 2001;

  engine::Ref<engine::Button> _stageSelectButton;
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Text> _clearStatusText;
  engine::Ref<engine::GameObject> _selectionIndicator;
  engine::Ref<engine::Image> _backgroundImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _backgroundSprites;
  std::shared_ptr<const engine::Sprite> _normalStageBackgroundSprite;
  std::shared_ptr<const engine::Sprite> _eliteStageBackgroundSprite;
  engine::Ref<engine::GameObject> _clearOverlay;
  engine::Ref<engine::GameObject> _perfectClearOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<StageTreasureBoxSystemComponent> _treasureBoxSystem;

  void Initialize(int32_t stageID, EStageType stageType, TreasureBoxListUI* parentUI);
  void SetSelected(bool selected);
  // The row's first box button (its first-clear box); none without a strip.
  engine::RectTransform* GetFirstTreasureButtonTransform() const;
  // Applies the background again (track sprite, else the selected / unselected sprite).
  void SetStageTypeBackground();

  int32_t StageID() const { return _stageID; }
  EStageType StageType() const { return _stageType; }
  bool IsSelected() const { return _isSelected; }
  // The taps themselves (the buttons' handlers).
  void OnStageSelectClicked();
  void OnStageInfoClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateStageName();
  void UpdateClearStatus();
  void UpdateOverlays();
  // Kills the row's running scale tween; the press feedback, when asked, runs through the pressed size.
  void ScaleTo(float scale, float seconds, engine::Ease ease, bool pressFirst);
  void OnTreasureBoxClicked(const TreasureBoxClickEventData& message);
  void OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message);
  void Unsubscribe();

  int32_t _stageID = 0;
  EStageType _stageType = EStageType::Normal;
  engine::Ref<TreasureBoxListUI> _parentUI;
  engine::Ref<TreasureBoxManager> _treasureBoxManager;
  bool _isSelected = false;
  bool _subscribed = false;
};

}  // namespace game
