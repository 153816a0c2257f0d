#pragma once
// The pyramid's playing field inside the event tab: four floor rows (floor 1 at the bottom), the
// target prize above them, the single- and multi-spin buttons with their badges, the season's
// spin count and the spins left to the current floor's promotion. A press with too few tickets
// opens the package popup and spins nothing. A spin asks the manager (which decides and grants),
// then scans random slots of the floor that was spun (_scanStepCount steps of _scanStepDelayMs +
// 10 ms × step, drawn from the manager's seeded source), highlights the won slot, shows the
// rewards and raises OnSpinCompleted. A multi spin animates each spin and stops after a target;
// a skip (the tab's setting, or RequestSkipOnce during a run) ends the animation and spins the
// rest at once. One popup shows a run's summed rewards; a skin-box target shows none (it is
// claimed through the target display). While a run goes on both buttons are off and dimmed.
// All waits are unscaled time; the run ends quietly once the panel is destroyed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/events/burger_pyramid/BurgerPyramidSpinResult.h"

namespace game {

class BurgerPyramidFloorRowUI;
class BurgerPyramidManager;
class BurgerPyramidSlotItemUI;
class BurgerPyramidTargetDisplayComponent;
class RedDotComponent;

class BurgerPyramidRoulettePanel : public engine::Component {
 public:
  static constexpr engine::Color DimColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr int32_t SingleHighlightMs = 500;
  static constexpr int32_t MultiHighlightMs = 300;
  static constexpr int32_t MultiPauseMs = 200;
  static constexpr int32_t EmptyFloorScanMs = 300;

  engine::Ref<engine::Button> _spinButton;
  engine::Ref<engine::Button> _multiSpinButton;
  engine::Ref<engine::Image> _spinButtonImage;
  engine::Ref<engine::Image> _multiSpinButtonImage;
  engine::Ref<RedDotComponent> _spinRedDot;
  engine::Ref<RedDotComponent> _multiSpinRedDot;
  engine::Ref<engine::Text> _totalSpinCountText;
  engine::Ref<BurgerPyramidFloorRowUI> _floor1Row;
  engine::Ref<BurgerPyramidFloorRowUI> _floor2Row;
  engine::Ref<BurgerPyramidFloorRowUI> _floor3Row;
  engine::Ref<BurgerPyramidFloorRowUI> _floor4Row;
  engine::Ref<BurgerPyramidTargetDisplayComponent> _targetDisplay;
  engine::Ref<engine::Text> _floorPromotionText;
  int32_t _multiSpinCount = 10;
  int32_t _scanStepCount = 10;
  int32_t _scanStepDelayMs = 80;

  engine::Event<const BurgerPyramidSpinResult&> OnSpinCompleted;

  void Initialize(BurgerPyramidManager* manager);
  void RefreshUI();
  void RefreshSlotItems();
  void RefreshSpinButtons();
  void RefreshTotalSpinCount();
  void RefreshFloorPromotionText();
  void ForceRebuildPyramidLayout();
  bool IsSpinning() const { return _isSpinning; }
  void SetSkipAnimation(bool skip) { _skipAnimation = skip; }
  bool SkipAnimation() const { return _skipAnimation; }
  void RequestSkipOnce();
  BurgerPyramidFloorRowUI* GetFloorRow(int32_t floor) const;
  const std::vector<BurgerPyramidSlotItemUI*>& FloorSlots(int32_t floor) const;

  void OnSpinClicked();
  void OnMultiSpinClicked();
  bool CheckTickets(int32_t required);
  engine::Task<> SpinSingleAsync();
  engine::Task<> SpinMultiAsync();

  // What a result's popup shows (none for a failed result or an unclaimed skin-box target).
  static BurgerPyramidSpinResult::RewardMap RewardsOf(const BurgerPyramidSpinResult& result);
  static const char* SpinErrorKey(const std::string& reason);
  // Tests: how many reward popups the panel opened and what the last one listed; the slots each
  // scan step lit, in order.
  int32_t PopupCount() const { return _popupCount; }
  const BurgerPyramidSpinResult::RewardMap& LastPopupRewards() const { return _lastPopupRewards; }
  const std::vector<int32_t>& ScannedSlots() const { return _scannedSlots; }

 protected:
  void OnDestroy() override;

 private:
  void BindButtons();
  void SetupSpinRedDots();
  static void SetupSpinRedDot(engine::Ref<RedDotComponent>& badge, const engine::Ref<engine::Button>& button,
                              const char* nodeId);
  void Begin();
  void End();
  void ShowSpinError(const std::string& reason) const;
  void ShowRewardPopup(const BurgerPyramidSpinResult& result);
  void ShowMultiSpinResults(const std::vector<BurgerPyramidSpinResult>& results);
  void OpenPopup(const BurgerPyramidSpinResult::RewardMap& rewards);
  void ShowResultHighlight(const BurgerPyramidSpinResult& result, int32_t spinFloor);
  void HideAllHighlights();
  static engine::Task<> RunSingle(engine::Ref<BurgerPyramidRoulettePanel> self);
  static engine::Task<> RunMulti(engine::Ref<BurgerPyramidRoulettePanel> self);
  static engine::Task<> PlayScanAnimationAsync(engine::Ref<BurgerPyramidRoulettePanel> self, int32_t spinFloor,
                                               engine::CancellationToken token);

  BurgerPyramidManager* _manager = nullptr;
  bool _isSpinning = false;
  bool _skipAnimation = false;
  bool _skipRequested = false;
  std::map<int32_t, std::vector<BurgerPyramidSlotItemUI*>> _floorSlotMap;
  engine::CancellationTokenSource _lifetime;
  int32_t _popupCount = 0;
  BurgerPyramidSpinResult::RewardMap _lastPopupRewards;
  std::vector<int32_t> _scannedSlots;
};

}  // namespace game
