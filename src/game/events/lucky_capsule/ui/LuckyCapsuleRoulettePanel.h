#pragma once
// The spin area of the lucky-capsule tab: two levers (single spin and ten-spin), the capsule
// dispenser and the slot items (LuckyCapsuleSlotItemUI, choices under "luckycapsule_slot_{n}").
// The panel is the spin device: the pressed lever turns once (0.5 s, back-in) and the dispenser
// plays a random dispense; a ten-spin is one service call and one animation, and its end raises
// OnSpinCompleted without an argument (the popup alone shows what was won). The skip is read
// from the panel, the sequence and the saved record. Slot items are set up once at Initialize;
// items without a table row stay hidden and count for nothing.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleDispenser.h"

namespace game {

// A capsule slot draws a chosen skin with the skin's currency icon, whatever its box.
class LuckyCapsuleSlotItemUI : public LuckySlotItemUI {
 public:
  LuckyCapsuleSlotItemUI() {
    SetKeyPrefix("luckycapsule");
    _unitSkinIcons = false;
  }
};

class LuckyCapsuleRoulettePanel : public LuckySpinPanel {
 public:
  static constexpr int32_t MultiSpinCount = 10;
  static constexpr float LeverSeconds = 0.5f;

  engine::Ref<engine::Transform> _singleLeverTransform;
  engine::Ref<engine::Transform> _multiLeverTransform;
  engine::Ref<LuckyCapsuleDispenser> _dispenser;
  engine::Ref<engine::GameObject> _spinRedDotParent;
  engine::Ref<engine::GameObject> _multiSpinRedDotParent;
  engine::Ref<RedDotComponent> _spinRedDot;
  engine::Ref<RedDotComponent> _multiSpinRedDot;

  // A sequence that showed its outcome; the reward popup alone tells what was won.
  engine::Event<> OnSpinCompleted;
  engine::EventSubscription SubscribeSpinCompleted(std::function<void()> handler) override {
    return OnSpinCompleted.Subscribe(std::move(handler));
  }

  LuckyCapsuleRoulettePanel() { _multiSpinCount = MultiSpinCount; }
  bool IsSkipEnabled() const;
  // The single spin of `ticketCount` tickets and the ten-spin of `spinCount` spins.
  // Each pulls its own lever; a lever missing from the layout means no animation at all.
  engine::Task<> SpinAsync(int32_t ticketCount);
  engine::Task<> MultiSpinAsync(int32_t spinCount);

  engine::Task<bool> PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                               engine::CancellationToken token) override;
  void ShowWinner(const LuckySpinResult&) override {}
  void ClearWinner() override {}

  void OnCapsuleSpinClicked();
  void OnCapsuleMultiSpinClicked();

 protected:
  SpinSequenceRules Rules() const override;
  void RaiseSpinCompleted(const LuckySpinResult& /*result*/) override { OnSpinCompleted.Invoke(); }
  void AdjustHooks(SpinSequenceHooks& hooks) override;
  void OnInitialized() override;
  void StartSingleSpin() override { SpinAsync(SingleSpinCost).Forget(); }
  void StartMultiSpin() override { MultiSpinAsync(MultiSpinCount).Forget(); }
  // Each badge on its own parent, independently of the other.
  void ApplyRedDot() override;
  void RefreshSlots() override {}

 private:
  bool _multiLeverActive = false;
};

}  // namespace game
