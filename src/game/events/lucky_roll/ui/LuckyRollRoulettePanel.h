#pragma once
// The spin area of the lucky-roll tab, for both instances (LuckyRoll and LuckyRoll2, read from
// the manager's active type at each use): the wheel (RouletteController) as the spin device, one
// LuckyRollSlotItemUI per wheel slot, the spin count and the two buttons. The first instance pays
// a due guaranteed reward itself (before a spin, and after one into its popup); the second asks
// the player to claim it first and needs a skin chosen in every skin-box slot. A wheel that
// ignores a spin is shown as finished at once. Without a wheel in the layout spins still run.

#include <memory>

#include "engine/object/Ref.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/lucky_roll/ui/RouletteController.h"
#include "game/events/lucky_roll/ui/RouletteProbabilityDataSO.h"

namespace game {

class LuckyRollSlotItemUI : public LuckySlotItemUI {
 public:
  void Setup(const RouletteProbability& probability) {
    LuckySlotItemUI::Setup(probability.Index, probability.RewardType, probability.Amount, probability.IsSkinBox,
                           probability.RewardBoxId, probability.SkinBoxName);
  }
  using LuckySlotItemUI::Setup;
};

class LuckyRollRoulettePanel : public LuckySpinPanel {
 public:
  engine::Ref<RouletteController> _rouletteController;
  engine::Ref<RouletteBoardView> _rouletteBoardView;
  std::shared_ptr<RouletteProbabilityDataSO> _rouletteProbabilityData = std::make_shared<RouletteProbabilityDataSO>();
  engine::Ref<RedDotComponent> spinButtonRedDot;
  engine::Ref<RedDotComponent> multiSpinButtonRedDot;
  engine::Event<const LuckySpinResult&> OnSpinCompleted;
  engine::EventSubscription SubscribeSpinCompleted(std::function<void()> handler) override {
    return OnSpinCompleted.Subscribe([handler = std::move(handler)](const LuckySpinResult&) { handler(); });
  }

  bool IsLuckyRoll2() const;
  ECurrencyType SpinCostCurrency() const;
  // The single spin of `ticketCount` tickets and the multi spin of `spinCount` spins.
  engine::Task<> SpinAsync(int32_t ticketCount) { return RunSingleSpin(ticketCount); }
  engine::Task<> MultiSpinAsync(int32_t spinCount) { return RunMultiSpin(spinCount); }

  engine::Task<bool> PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                               engine::CancellationToken token) override;
  void RequestSkip() override;

 protected:
  SpinSequenceRules Rules() const override;
  void RaiseSpinCompleted(const LuckySpinResult& result) override { OnSpinCompleted.Invoke(result); }
  void OnInitialized() override;
  void StartSingleSpin() override { SpinAsync(SingleSpinCost).Forget(); }
  void StartMultiSpin() override { MultiSpinAsync(_multiSpinCount).Forget(); }
  // Both badges, only when both buttons are laid out.
  void ApplyRedDot() override;
  void RefreshSlots() override;
  void OnDestroy() override;
};

}  // namespace game
