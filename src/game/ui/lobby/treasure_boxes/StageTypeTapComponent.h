#pragma once
// The Normal / Elite stage-type tabs of the lobby and of the treasure-box list, with a red dot
// each ("Lobby.TreasureBox.Normal", "Lobby.TreasureBox.Elite") and a lock over the Elite tab while
// Elite stages are locked (a tap on it then shows the unlock level as a toast). Every selection
// raises the one class-wide OnStageTypeChanged event, so every tab pair's listeners hear it; a tap
// on the tab already selected raises nothing, SelectTab always raises it. No tab is selected at
// start: the owner calls SelectTab. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/battle/stage/StageUnlockManager.h"

namespace game {

class RedDotComponent;
struct PlayerLevelChangedData;

class StageTypeTapComponent : public engine::Component {
 public:
  static constexpr engine::Color SELECTED_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color UNSELECTED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr const char* NORMAL_RED_DOT_NODE = "Lobby.TreasureBox.Normal";
  static constexpr const char* ELITE_RED_DOT_NODE = "Lobby.TreasureBox.Elite";
  static constexpr float LOCK_TOAST_SECONDS = 0.1f;

  engine::Ref<engine::Button> _normalButton;
  engine::Ref<engine::Image> _normalIcon;
  engine::Ref<engine::GameObject> _normalSelectIndicator;
  engine::Ref<engine::Text> _normalText;
  engine::Ref<RedDotComponent> _normalTabRedDot;
  engine::Ref<engine::Button> _eliteButton;
  engine::Ref<engine::Image> _eliteIcon;
  engine::Ref<engine::GameObject> _eliteSelectIndicator;
  engine::Ref<engine::Text> _eliteText;
  engine::Ref<RedDotComponent> _eliteTabRedDot;
  engine::Ref<engine::GameObject> _eliteLockImage;
  engine::Ref<engine::Button> _LockButton;
  engine::Ref<engine::GameObject> _eliteStageSelectButtonImg;

  // Shared by every instance of the class.
  static engine::Event<EStageType>& OnStageTypeChanged();

  void SelectTab(EStageType stageType);
  void InvokeEliteButton();
  EStageType GetCurrentSelectedType() const { return _currentSelectedType; }
  static bool IsEliteUnlocked();
  void ApplyLockState();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTabTapped(EStageType stageType);
  void ShowLockToast();
  void BindRedDots();
  void OnPlayerLevelChanged(const PlayerLevelChangedData& message);

  EStageType _currentSelectedType = EStageType::Normal;
  bool _subscribed = false;
};

}  // namespace game
