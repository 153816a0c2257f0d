/*
 * Connects the two spin buttons to the shared spin sequence and supplies the animation that
 * sequence plays. A press goes through the base panel's click handler to StartSingleSpin or
 * StartMultiSpin, then to SpinAsync or MultiSpinAsync, which record the lever to turn before the
 * run starts. PlayAsync later reads that flag, turns the lever and hands over to the dispenser,
 * passing the same skip callback to both stages.
 */
#include "game/events/lucky_capsule/ui/LuckyCapsuleRoulettePanel.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

SpinSequenceRules LuckyCapsuleRoulettePanel::Rules() const {
  SpinSequenceRules rules;
  rules.owner = "LuckyCapsuleRoulettePanel";
  rules.singleExceptionLog = " Spin failed: ";
  rules.multiExceptionLog = " MultiSpin failed: ";
  rules.toastOnException = false;
  rules.animateEachSpinOfARun = false;
  rules.highlightWinner = false;
  rules.popupDescription = "reward_received";
  rules.ticket = ECurrencyType::LuckyCapsuleCurrency;
  rules.claimFirstToast = "luckycapsule_claim_guaranteed_first";
  rules.chooseSkinFirstToast = "luckycapsule_select_skinbox_first";
  rules.soundBeforeChecks = false;
  rules.refreshAfterEmptyRun = false;
  return rules;
}

void LuckyCapsuleRoulettePanel::AdjustHooks(SpinSequenceHooks& hooks) {
  hooks.savedSkip = [this] { return _manager != nullptr && _manager->IsSkipAnimationEnabled(); };
  // Without a wallet the machine counts no tickets held, so a press offers the ticket shop.
  hooks.heldTickets = [held = std::move(hooks.heldTickets)]() -> std::optional<int32_t> {
    return held ? held().value_or(0) : 0;
  };
}

bool LuckyCapsuleRoulettePanel::IsSkipEnabled() const {
  const SpinSequence* sequence = Sequence();
  return (sequence != nullptr && (sequence->SkipAnimation() || sequence->SkipRequested())) ||
         (_manager != nullptr && _manager->IsSkipAnimationEnabled());
}

void LuckyCapsuleRoulettePanel::OnInitialized() {
  // The levers pick the animation; the buttons still run through the sequence.
  if (_spinButton) {
    // Clearing first drops the handlers already on the button, so one press cannot start two
    // spins, and setting up again does not add a second handler.
    _spinButton->onClick.Clear();
    _spinButton->onClick.Add(this, [this] { OnCapsuleSpinClicked(); });
  }
  if (_multiSpinButton) {
    _multiSpinButton->onClick.Clear();
    _multiSpinButton->onClick.Add(this, [this] { OnCapsuleMultiSpinClicked(); });
  }
  if (_service != nullptr) {
    const auto& rows = _service->GetAllSlotData();
    for (size_t i = 0; i < _slotItems.size(); ++i) {
      if (!_slotItems[i]) continue;
      // With 10 items and 8 rows, items 8 and 9 are switched off and never reach rows[i], which
      // would be out of range.
      const bool shown = i < rows.size();
      _slotItems[i]->gameObject()->SetActive(shown);
      if (shown) _slotItems[i]->Setup(rows[i]);
    }
  }
}

void LuckyCapsuleRoulettePanel::ApplyRedDot() {
  BindSpinBadge(_spinRedDotParent.Get(), _spinRedDot, "Play");
  BindSpinBadge(_multiSpinRedDotParent.Get(), _multiSpinRedDot, "MultiPlay");
}

void LuckyCapsuleRoulettePanel::OnCapsuleSpinClicked() {
  if (IsSpinning()) return;
  OnSpinButtonClicked();
}

void LuckyCapsuleRoulettePanel::OnCapsuleMultiSpinClicked() {
  if (IsSpinning()) return;
  OnMultiSpinButtonClicked();
}

engine::Task<> LuckyCapsuleRoulettePanel::SpinAsync(int32_t ticketCount) {
  // The flag changes only while no spin runs, because PlayAsync reads it later: a call made during
  // a ten-spin must not switch that spin to the other lever.
  if (!IsSpinning()) _multiLeverActive = false;
  return RunSingleSpin(ticketCount);
}

engine::Task<> LuckyCapsuleRoulettePanel::MultiSpinAsync(int32_t spinCount) {
  if (!IsSpinning()) _multiLeverActive = true;
  return RunMultiSpin(spinCount);
}

engine::Task<bool> LuckyCapsuleRoulettePanel::PlayAsync(const LuckySpinResult& /*result*/, std::function<bool()> skip,
                                                        engine::CancellationToken token) {
  engine::Transform* lever = _multiLeverActive ? _multiLeverTransform.Get() : _singleLeverTransform.Get();
  if (lever == nullptr) co_return true;
  // Starting from 0 gives each pull the same full turn, 0 to -360 degrees, even if an earlier turn
  // was left part-way.
  lever->SetLocalRotation(0.0f);
  AudioUtils::RequestPlaySFXUnscaled("3_RouletteStart", 1.0f, 1.0f);
  engine::TweenPtr turn = engine::Tweens::Rotate(lever, lever->localRotation() - 360.0f, LeverSeconds);
  turn->SetEase(engine::Ease::InBack).SetUpdate(true);
  while (turn->IsActive() && turn->IsPlaying()) {
    if (skip && skip()) {
      // Completing the tween puts the lever at its end pose instead of leaving it at a slant. The
      // dispenser is still called afterwards and asks the skip callback itself.
      turn->Complete();
      break;
    }
    co_await engine::NextFrame(token);
  }
  if (_dispenser && !IsDestroyed()) co_await _dispenser->PlayDispenseAnimation(skip, token);
  co_return true;
}

}  // namespace game
