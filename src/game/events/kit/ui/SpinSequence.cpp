/*
 * Runs a lucky spin from press to popup as coroutines that hold a shared pointer to the sequence.
 * Press only decides whether a run may start; RunSingle and RunMulti then take the outcome from
 * the bound hooks, hand it to PlayDevice and HighlightThenClear, and finish in OpenPopup. The runs
 * share two flags: _isSpinning keeps a second run out, and _skipRequested cuts the current one
 * short. Bind must come before a run, since a run without both spin hooks returns at once. After a
 * wait the runs test Alive() before they touch the hooks or the device again.
 */
#include "game/events/kit/ui/SpinSequence.h"

#include <exception>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

std::shared_ptr<SpinSequence> SpinSequence::Create(engine::Component* owner, SpinSequenceRules rules) {
  // The constructor is private, which rules out make_shared. The shared_ptr made here is also what
  // lets SpinAsync and MultiSpinAsync call shared_from_this.
  return std::shared_ptr<SpinSequence>(new SpinSequence(owner, std::move(rules)));
}

void SpinSequence::Bind(ISpinDevice* device, SpinSequenceHooks hooks) {
  // The device is kept as a plain pointer and not owned, so it has to stay valid while a run can
  // still reach it.
  _device = device;
  _hooks = std::move(hooks);
}

void SpinSequence::SetSpinning(bool spinning) {
  _isSpinning = spinning;
  if (_hooks.spinningChanged) _hooks.spinningChanged(spinning);
}

void SpinSequence::Toast(const std::string& text) const { ToastManager::ShowToast(text, 0.1f, ToastType::Default); }

void SpinSequence::Completed(const LuckySpinResult& result) const {
  if (_hooks.completed) _hooks.completed(result);
}

std::optional<RewardMap> SpinSequence::Guaranteed() const {
  // Only the auto-claim rule pays here. Other screens get nullopt, and their popup then shows the
  // spin's rewards alone.
  if (!_rules.autoClaimGuaranteed || !_hooks.claimGuaranteed) return std::nullopt;
  return _hooks.claimGuaranteed();
}

// ---------------------------------------------------------------- the press

bool SpinSequence::Press(int32_t tickets) {
  if (_isSpinning) return false;
  // With soundBeforeChecks the start sound plays even when the checks refuse the press; without
  // it, a click sounds only once they pass.
  if (_rules.soundBeforeChecks) AudioUtils::RequestPlaySFXUnscaled("3_RouletteStart", 1.0f, 1.0f);
  if (!TryHandleSpinConditions(tickets)) return false;
  if (!_rules.soundBeforeChecks) AudioUtils::PlayButtonClick(1.0f);
  return true;
}

// The checks run in a fixed order: due guaranteed reward, skin choices, tickets. The first refusal
// ends the press, so a player short of tickets is still told to claim first and sees no package
// popup yet.
bool SpinSequence::TryHandleSpinConditions(int32_t requiredTickets) {
  if (_hooks.canClaimGuaranteed && _hooks.canClaimGuaranteed()) {
    if (_rules.autoClaimGuaranteed) {
      // The popup sounds its one "VictoryResult".
      if (std::optional<RewardMap> paid = Guaranteed(); paid && !paid->empty()) OpenPopup(*paid, {}, {});
    } else {
      if (!_rules.claimFirstToast.empty()) Toast(LocalizationManager::GetLocalizedText(_rules.claimFirstToast));
      if (_rules.highlightOnClaimFirst && _hooks.requestHighlightGuaranteed) _hooks.requestHighlightGuaranteed();
      return false;
    }
  }
  if (!_rules.chooseSkinFirstToast.empty() && _hooks.allSkinBoxesChosen && !_hooks.allSkinBoxesChosen()) {
    Toast(LocalizationManager::GetLocalizedText(_rules.chooseSkinFirstToast));
    if (_hooks.highlightUnchosenSkinBoxes) _hooks.highlightUnchosenSkinBoxes();
    return false;
  }
  const std::optional<int32_t> held = _hooks.heldTickets ? _hooks.heldTickets() : std::nullopt;
  // An unknown ticket count refuses the press silently, unlike a known shortage: holding 3 with 10
  // required asks for the package popup.
  if (!held) return false;
  if (*held >= requiredTickets) return true;
  if (_hooks.requestPackagePopup) _hooks.requestPackagePopup();
  return false;
}

void SpinSequence::RequestSkip() {
  // A skip outside a run is dropped, so it can't carry over into the next one.
  if (!_isSpinning) return;
  _skipRequested = true;
  if (_device != nullptr && Alive()) _device->RequestSkip();
}

// ---------------------------------------------------------------- runs

engine::Task<> SpinSequence::SpinAsync(int32_t ticketCount) { return RunSingle(shared_from_this(), ticketCount); }

engine::Task<> SpinSequence::MultiSpinAsync(int32_t spinCount) { return RunMulti(shared_from_this(), spinCount); }

engine::Task<> SpinSequence::RunSingle(std::shared_ptr<SpinSequence> self, int32_t ticketCount) {
  // The self parameter is taken by value, so the coroutine's frame keeps the sequence alive across
  // its waits even if the screen lets go of it. The _isSpinning test and the SetSpinning below
  // have no wait between them, so two runs can't both get through.
  if (!self->_hooks.spin || !self->_hooks.multiSpin || self->_isSpinning) co_return;
  self->_skipRequested = false;
  self->SetSpinning(true);
  try {
    const LuckyRouletteService::SkinChoices choices =
        self->_hooks.skinChoices ? self->_hooks.skinChoices() : LuckyRouletteService::SkinChoices{};
    const LuckySpinResult result = co_await self->_hooks.spin(ticketCount, choices);
    if (!self->Alive()) co_return;
    if (!result.Success) {
      self->Toast(result.ErrorMessage.empty() ? "Spin failed" : result.ErrorMessage);
    } else {
      // The guaranteed reward is claimed only after a successful spin and before the animation,
      // then held back so that one popup shows both.
      const std::optional<RewardMap> guaranteed = self->Guaranteed();
      if (self->SkipNow()) {
        self->ShowRewardClaimPopup(result, guaranteed);
      } else {
        const bool played = co_await PlayDevice(self, result);
        if (!self->Alive()) co_return;
        // A device that ignored the spin and a skip during the animation end alike: the winner
        // mark goes at once and the highlight wait is left out.
        if (!played || self->_skipRequested) {
          if (self->_device != nullptr) self->_device->ClearWinner();
        } else if (self->_rules.highlightWinner) {
          co_await HighlightThenClear(self, result);
          if (!self->Alive()) co_return;
        }
        self->ShowRewardClaimPopup(result, guaranteed);
      }
      self->Completed(result);
      if (self->_hooks.refresh) self->_hooks.refresh();
    }
  } catch (const engine::OperationCanceled&) {
    // A cancelled wait with a living owner falls through to the reset below, so the spinning state
    // is released.
    if (!self->Alive()) co_return;
  } catch (const std::exception& e) {
    RLog::LogError("[" + self->_rules.owner + "]" + self->_rules.singleExceptionLog + e.what());
    if (self->_rules.toastOnException && self->Alive()) self->Toast("Spin failed");
  }
  // Once the owner is gone the state is left as it is, because SetSpinning would call a hook bound
  // by the screen.
  if (!self->Alive()) co_return;
  self->_skipRequested = false;
  self->SetSpinning(false);
}

engine::Task<> SpinSequence::RunMulti(std::shared_ptr<SpinSequence> self, int32_t spinCount) {
  if (!self->_hooks.spin || !self->_hooks.multiSpin || self->_isSpinning) co_return;
  self->_skipRequested = false;
  self->SetSpinning(true);
  try {
    const LuckyRouletteService::SkinChoices choices =
        self->_hooks.skinChoices ? self->_hooks.skinChoices() : LuckyRouletteService::SkinChoices{};
    std::vector<LuckySpinResult> results;
    if (!self->_rules.animateEachSpinOfARun || self->SkipNow()) {
      // One service call for the run, then (for a device that shows a run at once) one animation.
      results = co_await self->_hooks.multiSpin(spinCount, choices);
      if (!self->Alive()) co_return;
      // A whole run shown at once is animated with its last result only; the popup still sums them
      // all.
      if (!results.empty() && !self->_rules.animateEachSpinOfARun && !self->SkipNow()) {
        co_await PlayDevice(self, results.back());
        if (!self->Alive()) co_return;
      }
    } else {
      for (int32_t i = 0; i < spinCount; ++i) {
        if (self->_skipRequested) {
          // Spins already drawn are kept and only the rest are requested. With 10 spins and a skip
          // during the fourth animation, i is 4 here: four results are held and the call asks for
          // 6.
          std::vector<LuckySpinResult> rest = co_await self->_hooks.multiSpin(spinCount - i, choices);
          if (!self->Alive()) co_return;
          results.insert(results.end(), rest.begin(), rest.end());
          break;
        }
        LuckySpinResult result = co_await self->_hooks.spin(1, choices);
        if (!self->Alive()) co_return;
        if (!result.Success) {
          self->Toast(result.ErrorMessage.empty() ? "Spin failed" : result.ErrorMessage);
          // A failed spin stops the run, but the results gathered before it still reach the popup
          // below.
          break;
        }
        results.push_back(result);
        // The result is already stored, so a skip that came during the service call passes over
        // the animation and lets the next round fetch the rest.
        if (self->_skipRequested) continue;
        const bool played = co_await PlayDevice(self, result);
        if (!self->Alive()) co_return;
        if (!played || self->_skipRequested) {
          if (self->_device != nullptr) self->_device->ClearWinner();
          continue;
        }
        if (self->_rules.highlightWinner) {
          co_await HighlightThenClear(self, result);
          if (!self->Alive()) co_return;
        }
        if (self->_hooks.stopRunWhen && self->_hooks.stopRunWhen()) break;
        // The pause falls between spins and not after the last, so an unskipped run of 10 waits 9
        // times.
        if (i < spinCount - 1 && !self->_skipRequested) {
          co_await engine::Delay(RunPauseMs, self->_rules.waitClock, self->_lifetime.Token());
          if (!self->Alive()) co_return;
        }
      }
    }
    if (!results.empty()) {
      // The guaranteed claim is made once per run, and not at all for a run without results.
      self->ShowMultiSpinResults(results, self->Guaranteed());
      self->Completed(results.back());
    }
    if (self->_hooks.refresh && (!results.empty() || self->_rules.refreshAfterEmptyRun)) self->_hooks.refresh();
  } catch (const engine::OperationCanceled&) {
    if (!self->Alive()) co_return;
  } catch (const std::exception& e) {
    RLog::LogError("[" + self->_rules.owner + "]" + self->_rules.multiExceptionLog + e.what());
    if (self->_rules.toastOnException && self->Alive()) self->Toast("Multi-spin failed");
  }
  if (!self->Alive()) co_return;
  self->_skipRequested = false;
  self->SetSpinning(false);
}

engine::Task<> SpinSequence::HighlightThenClear(std::shared_ptr<SpinSequence> self, const LuckySpinResult& result) {
  if (self->_device != nullptr) self->_device->ShowWinner(result);
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  co_await engine::Delay(HighlightMs, self->_rules.waitClock, self->_lifetime.Token());
  if (self->Alive() && self->_device != nullptr) self->_device->ClearWinner();
}

// The result is a reference held across waits, so callers must await this call while the result
// stays alive in their own frame.
engine::Task<bool> SpinSequence::PlayDevice(std::shared_ptr<SpinSequence> self, const LuckySpinResult& result) {
  if (self->_device == nullptr) co_return true;
  SpinSequence* raw = self.get();
  std::function<bool()> skip = [raw] { return raw->_skipRequested; };
  engine::Task<bool> play = self->_device->PlayAsync(result, std::move(skip), self->_lifetime.Token());
  // The device's own return ends the wait, however long it plays; an owner gone meanwhile ends it too.
  auto doneOrGone = [&play, raw] { return play.IsCompleted() || !raw->Alive(); };
  co_await engine::WaitUntil(doneOrGone, self->_lifetime.Token());
  if (!self->Alive()) co_return false;
  bool played = false;
  try {
    played = co_await play;
  } catch (const engine::OperationCanceled&) {
    played = false;
  }
  // An ignored spin is turned into a skip request, so the rest of a multi run is fetched in one
  // call instead of being offered to the device again.
  if (!played) self->_skipRequested = true;
  co_return played;
}

// ---------------------------------------------------------------- popups

void SpinSequence::AddInto(RewardMap& into, const LuckySpinResult& result) {
  if (!result.ObtainedRewards.empty()) {
    for (const auto& [type, amount] : result.ObtainedRewards) engine::AddSaturated(into[type], amount);
  } else {
    engine::AddSaturated(into[result.RewardType], result.RewardAmount);
  }
}

void SpinSequence::ShowRewardClaimPopup(const LuckySpinResult& result, const std::optional<RewardMap>& guaranteed) {
  if (!result.Success) return;
  RewardMap rewards;
  AddInto(rewards, result);
  if (guaranteed) {
    for (const auto& [type, amount] : *guaranteed) engine::AddSaturated(rewards[type], amount);
  }
  OpenPopup(rewards, result.GeneratedChips, result.GeneratedEquipments);
}

void SpinSequence::ShowMultiSpinResults(const std::vector<LuckySpinResult>& results,
                                        const std::optional<RewardMap>& guaranteed) {
  RewardMap rewards;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  for (const LuckySpinResult& result : results) {
    if (!result.Success) continue;
    AddInto(rewards, result);
    chips.insert(chips.end(), result.GeneratedChips.begin(), result.GeneratedChips.end());
    equipments.insert(equipments.end(), result.GeneratedEquipments.begin(), result.GeneratedEquipments.end());
  }
  if (guaranteed) {
    for (const auto& [type, amount] : *guaranteed) engine::AddSaturated(rewards[type], amount);
  }
  // A run whose results all failed, with no guaranteed reward, opens no popup and plays no sound.
  if (rewards.empty() && chips.empty() && equipments.empty()) return;
  OpenPopup(rewards, std::move(chips), std::move(equipments));
}

void SpinSequence::OpenPopup(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments) {
  // The count and the last rewards are recorded before the UI lookup, so they change even when no
  // popup can be shown; the victory sound plays then too.
  ++_popupCount;
  _lastPopupRewards = rewards;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
      const std::string title = LocalizationManager::GetLocalizedText("congratulations");
      if (!chips.empty() || !equipments.empty())
        popup->ShowAlreadyClaimedRewards(rewards, std::move(chips), std::move(equipments), title, _rules.popupDescription);
      else
        popup->ShowAlreadyClaimedRewards(rewards, title, _rules.popupDescription);
    }
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
}

}  // namespace game
