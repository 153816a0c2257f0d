#pragma once
// The play area of the lucky-minion tab: a board of slots, one per row of the lucky-minion table,
// the spin buttons and count, and the featured minion. The board itself is the spin device: a
// highlight runs around it, slowly, then fast at 30 % of the run, then slowly again, and lands on
// the won slot after 3 … 4 whole cycles lasting 3 … 4 s (the steps' waits are scaled to the drawn
// length and rounded to whole milliseconds, halves to even). A skip ends the run at once. The
// saved skip setting is the service's (the manager's "LuckyMinion_SkipAnimation"); the board's own
// skip toggle shows and stores it, and turned on during a spin also skips that spin. The featured
// minion (the manager's target minion once it has one) stands in the board's preview; 0 leaves the
// preview as it is. The board's waits run on unscaled time.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Random.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/lucky_minion/ui/LuckyMinionBoardSlotUI.h"

namespace game {

class MinionPreview;

class LuckyMinionBoardPanel : public LuckySpinPanel {
 public:
  std::vector<engine::Ref<LuckyMinionBoardSlotUI>> _boardSlots;
  engine::Ref<engine::Text> _spinCostText;
  engine::Ref<engine::Text> _multiSpinCostText;
  engine::Ref<MinionPreview> _minionPreview;
  engine::Ref<engine::Toggle> _skipAnimationToggle;
  engine::Ref<RedDotComponent> _spinButtonRedDot;
  engine::Ref<RedDotComponent> _multiSpinButtonRedDot;
  engine::Event<const LuckySpinResult&> OnSpinCompleted;
  engine::EventSubscription SubscribeSpinCompleted(std::function<void()> handler) override {
    return OnSpinCompleted.Subscribe([handler = std::move(handler)](const LuckySpinResult&) { handler(); });
  }
  float _initialInterval = 0.05f;
  float _finalInterval = 0.4f;
  int32_t _minCycles = 3;
  int32_t _maxCycles = 4;
  float _minDuration = 3.0f;
  float _maxDuration = 4.0f;
  int32_t _featuredMinionId = 0;

  // ---- the run's arithmetic
  static float RouletteSpeedCurve(float t);
  static int32_t TotalSteps(int32_t target, int32_t slotCount, int32_t cycles);
  static int32_t RoundHalfEven(double value);
  // The wait of every step in milliseconds for a run of `totalSteps` lasting `duration`.
  std::vector<int32_t> StepWaitsMs(int32_t totalSteps, float duration) const;
  int32_t FindBoardSlotIndexByData(int32_t slotIndex) const;

  // The single spin (one ticket) and the multi spin (_multiSpinCount tickets).
  engine::Task<> HandleSingleSpinAsync() { return RunSingleSpin(SingleSpinCost); }
  engine::Task<> HandleMultiSpinAsync() { return RunMultiSpin(_multiSpinCount); }
  void SetFeaturedMinionId(int32_t minionId);
  void CancelAnimation();
  void OnSkipToggleChanged(bool on);
  void SetRandom(engine::Random* random) { _random = random; }
  int32_t LastTotalSteps() const { return _lastTotalSteps; }

  engine::Task<bool> PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                               engine::CancellationToken token) override;
  void RequestSkip() override { CancelAnimation(); }
  void ShowWinner(const LuckySpinResult& result) override;
  void ClearWinner() override;

 protected:
  SpinSequenceRules Rules() const override;
  void RaiseSpinCompleted(const LuckySpinResult& result) override { OnSpinCompleted.Invoke(result); }
  void AdjustHooks(SpinSequenceHooks& hooks) override;
  void OnInitialized() override;
  void StartSingleSpin() override { HandleSingleSpinAsync().Forget(); }
  void StartMultiSpin() override { HandleMultiSpinAsync().Forget(); }
  void ApplyRedDot() override;
  void RefreshSlots() override;
  void OnDestroy() override;

 private:
  void OnBoardSlotClicked(LuckyMinionBoardSlotUI* slot);
  void ShowFeaturedPreview();
  // Cancels the running board animation and hands out the token of the next one.
  engine::CancellationToken GetAnimationToken(engine::CancellationToken outer);
  // The highlight's run over the elements to `targetElement` (limited to the board).
  engine::Task<bool> PlayBoardAnimationAsync(int32_t targetElement, std::function<bool()> skip,
                                             engine::CancellationToken run);
  engine::Random& RandomSource() const { return _random != nullptr ? *_random : engine::Random::Shared(); }

  engine::CancellationTokenSource _animationCts;
  engine::Random* _random = nullptr;
  int32_t _lastTotalSteps = 0;
};

}  // namespace game
