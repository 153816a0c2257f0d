#pragma once
// The garanbee board inside the tab: the slot widgets (widget i shows row i of the player's level
// group), the target display and the spin flow. A spin asks the manager (which decides and
// grants; the claimed overlays stay frozen meanwhile), then a highlight steps over the slots that
// were open before the spin (the target display joins as the last position when the target is
// not on the board), RouletteSpeedCurve's pace over _minCycles.._maxCycles passes and
// _minDuration.._maxDuration seconds of unscaled time, and stops on the won slot; the win is shown
// and OnSpinCompleted raised. With skipping on, or when only the target is left, the result shows
// at once. CancelAnimation ends a running animation with the result shown; OnHide ends it
// silently (no display, no OnSpinCompleted; the rewards were granted already). Draws come from
// the injected source (the shared seeded one unless SetRandom gave another).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/events/garanbee/GaranbeeSpinResult.h"

namespace game {

class GaranbeeManager;
class GaranbeeSlotItemUI;
class GaranbeeTargetDisplayComponent;

class GaranbeeRoulettePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _contentRoot;
  std::vector<engine::Ref<GaranbeeSlotItemUI>> _slots;
  engine::Ref<GaranbeeTargetDisplayComponent> _targetItemDisplay;
  float _initialInterval = 0.05f;
  float _finalInterval = 0.4f;
  int32_t _minCycles = 3;
  int32_t _maxCycles = 4;
  float _minDuration = 3.0f;
  float _maxDuration = 4.0f;

  engine::Event<const GaranbeeSpinResult&> OnSpinCompleted;
  engine::Event<> OnSpinStateChanged;

  void Initialize(GaranbeeManager* manager);
  void SetContentVisible(bool visible);
  void SetupAfterPrepare();
  void InitializeSlots();
  void SetupTargetItemDisplay();
  void RefreshSlotStates();
  void TriggerSpin();
  engine::Task<> SpinAsync();
  void FinishSpin(const GaranbeeSpinResult& result);
  void OnHide();
  void CancelAnimation();
  bool IsSpinning() const { return _isSpinning; }
  void SetRandom(engine::Random* random) { _random = random; }

  // Tests: the positions the highlight visited in the last animation, in order.
  const std::vector<int32_t>& VisitedPositions() const { return _visitedPositions; }

 protected:
  void OnDestroy() override;

 private:
  static engine::Task<> RunSpin(engine::Ref<GaranbeeRoulettePanel> self);
  static engine::Task<> PlayRouletteAnimation(engine::Ref<GaranbeeRoulettePanel> self, int32_t winningDataIndex,
                                              std::vector<int32_t> preSpinClaimed, bool includeTargetDisplay,
                                              engine::CancellationToken token);
  void SetAnimHighlight(const std::vector<GaranbeeSlotItemUI*>& active, int32_t targetPos, int32_t position, bool on);
  void ClearAllHighlights();
  GaranbeeSlotItemUI* SlotShowing(int32_t dataIndex) const;
  engine::Random& RandomSource() { return _random != nullptr ? *_random : engine::Random::Shared(); }

  GaranbeeManager* _manager = nullptr;
  bool _isSpinning = false;
  bool _suppressStateRefresh = false;
  bool _silentFinish = false;
  std::optional<engine::CancellationTokenSource> _animCts;
  engine::Random* _random = nullptr;
  std::vector<int32_t> _visitedPositions;
};

}  // namespace game
