#pragma once
// The presentation of a lucky event's spins, one mechanism for the wheel, the minion board and
// the capsule dispenser (the three ISpinDevice kinds). The roulette service decides and grants
// first; the sequence only shows the outcome:
//
//   press: the press checks (a guaranteed reward to claim first, skin boxes without a choice,
//          the tickets; too few asks for the package popup); the screen then starts its single
//          or multi run, which runs SpinAsync or MultiSpinAsync below;
//   single: the service call, the device's animation, the won slot's highlight for 500 ms, the
//          reward popup ("congratulations"), OnCompleted, the screen's refresh;
//   multi:  per spin the service call, the animation, the highlight, a 300 ms pause, and one
//          summed popup for the run; a device that shows a run at once (the dispenser) gets one
//          service call and one animation for the whole run.
//
// A skip (RequestSkip) may arrive at any point: the running animation ends at once, a multi run
// draws its remaining spins in one service call, and the popup follows. The sequence waits for
// the device's animation to come back, for as long as it plays; a device that ignores a spin (its
// PlayAsync answers false) ends the step as finished: the result is shown without animation and
// the sequence goes on. The sequence lives in a shared_ptr and ends
// quietly once its owner (the screen component) is destroyed. The waits run on real time unless the
// rules name another clock (the minion board's are unscaled).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Task.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/kit/LuckySpin.h"
#include "game/meta/currency/RewardMap.h"

namespace game {

class ISpinDevice {
 public:
  virtual ~ISpinDevice() = default;
  // Animates one result (or a whole run, for a device that shows a run at once). `skip` is asked
  // at every step; once it answers true the device ends at once. Answers false when the device
  // ignored the spin (nothing was animated).
  virtual engine::Task<bool> PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                                       engine::CancellationToken token) = 0;
  // A skip asked for while PlayAsync runs (the device may also just watch `skip`).
  virtual void RequestSkip() {}
  virtual void ShowWinner(const LuckySpinResult& /*result*/) {}
  virtual void ClearWinner() {}
};

// What differs between the screens, as data.
struct SpinSequenceRules {
  std::string owner;                       // log owner, "LuckyRollRoulettePanel"
  std::string singleExceptionLog = " 스핀 실패: ";
  std::string multiExceptionLog = " 멀티스핀 실패: ";
  bool toastOnException = true;            // else an exception is only logged
  bool animateEachSpinOfARun = true;       // false: one service call and one animation per run
  bool highlightWinner = true;             // false: the popup follows the animation at once
  std::string popupDescription;            // localisation key under the popup's rewards
  // Press checks.
  ECurrencyType ticket = ECurrencyType::None;
  bool autoClaimGuaranteed = false;        // the screen pays a due guaranteed reward itself
  std::string claimFirstToast;             // key of the refusal while one is due ("" with auto-claim)
  bool highlightOnClaimFirst = true;       // the refusal also asks to highlight the reward
  std::string chooseSkinFirstToast;        // key of the refusal while a skin box lacks a choice
  bool soundBeforeChecks = true;           // "3_RouletteStart" at every press (else a click on a start)
  engine::DelayType waitClock = engine::DelayType::Realtime;  // the clock of the 500 ms and 300 ms waits
  bool refreshAfterEmptyRun = true;        // false: a run that gave nothing redraws only the spin buttons
};

struct SpinSequenceHooks {
  using SkinChoices = LuckyRouletteService::SkinChoices;
  // The service's calls (the screen binds its roulette service; none: no spin starts).
  std::function<engine::Task<LuckySpinResult>(int32_t, const SkinChoices&)> spin;
  std::function<engine::Task<std::vector<LuckySpinResult>>(int32_t, const SkinChoices&)> multiSpin;
  std::function<std::optional<int32_t>()> heldTickets;  // none without a wallet: no spin, no shop
  std::function<bool()> canClaimGuaranteed;
  // Pays a due guaranteed reward for the screen (auto-claim); none when nothing was paid.
  std::function<std::optional<RewardMap>()> claimGuaranteed;
  std::function<bool()> allSkinBoxesChosen;
  std::function<void()> highlightUnchosenSkinBoxes;
  std::function<LuckyRouletteService::SkinChoices()> skinChoices;
  std::function<bool()> savedSkip;          // the saved skip-animation setting
  std::function<bool()> stopRunWhen;        // asked after each animated spin of a run
  std::function<void()> requestPackagePopup;
  std::function<void()> requestHighlightGuaranteed;
  std::function<void(const LuckySpinResult&)> completed;
  std::function<void()> refresh;
  std::function<void(bool)> spinningChanged;
};

class SpinSequence : public std::enable_shared_from_this<SpinSequence> {
 public:
  static constexpr int32_t HighlightMs = 500;
  static constexpr int32_t RunPauseMs = 300;

  static std::shared_ptr<SpinSequence> Create(engine::Component* owner, SpinSequenceRules rules);

  void Bind(ISpinDevice* device, SpinSequenceHooks hooks);
  const SpinSequenceRules& Rules() const { return _rules; }
  void SetRules(SpinSequenceRules rules) { _rules = std::move(rules); }

  // A press of a spin button for `tickets` spins: the start sound and the press checks. True when
  // the screen may start its single (1) or multi run; the screen starts it.
  bool Press(int32_t tickets);
  bool TryHandleSpinConditions(int32_t requiredTickets);
  engine::Task<> SpinAsync(int32_t ticketCount);
  engine::Task<> MultiSpinAsync(int32_t spinCount);
  void RequestSkip();
  // Ends every wait of a running sequence (the owner is going away).
  void Dispose() { _lifetime.Cancel(); }
  void SetSkipAnimation(bool skip) { _skipAnimation = skip; }

  bool IsSpinning() const { return _isSpinning; }
  bool SkipRequested() const { return _skipRequested; }
  bool SkipAnimation() const { return _skipAnimation; }
  int32_t PopupCount() const { return _popupCount; }
  const RewardMap& LastPopupRewards() const { return _lastPopupRewards; }

  // The popup of one result with the screen's guaranteed rewards added in; of a run, the sum of
  // its successful results.
  void ShowRewardClaimPopup(const LuckySpinResult& result, const std::optional<RewardMap>& guaranteed);
  void ShowMultiSpinResults(const std::vector<LuckySpinResult>& results, const std::optional<RewardMap>& guaranteed);

 private:
  SpinSequence(engine::Component* owner, SpinSequenceRules rules) : _owner(owner), _rules(std::move(rules)) {}
  static engine::Task<> RunSingle(std::shared_ptr<SpinSequence> self, int32_t ticketCount);
  static engine::Task<> RunMulti(std::shared_ptr<SpinSequence> self, int32_t spinCount);
  static engine::Task<> HighlightThenClear(std::shared_ptr<SpinSequence> self, const LuckySpinResult& result);
  // The device's animation, until the device returns; false when nothing was animated.
  static engine::Task<bool> PlayDevice(std::shared_ptr<SpinSequence> self, const LuckySpinResult& result);
  bool Alive() const { return static_cast<bool>(_owner); }
  bool SkipNow() const { return _skipAnimation || _skipRequested || (_hooks.savedSkip && _hooks.savedSkip()); }
  void SetSpinning(bool spinning);
  void Toast(const std::string& text) const;
  void Completed(const LuckySpinResult& result) const;
  std::optional<RewardMap> Guaranteed() const;
  void OpenPopup(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments);
  static void AddInto(RewardMap& into, const LuckySpinResult& result);

  engine::Ref<engine::Component> _owner;
  SpinSequenceRules _rules;
  SpinSequenceHooks _hooks;
  ISpinDevice* _device = nullptr;
  bool _isSpinning = false;
  bool _skipAnimation = false;
  bool _skipRequested = false;
  int32_t _popupCount = 0;
  RewardMap _lastPopupRewards;
  engine::CancellationTokenSource _lifetime;
};

}  // namespace game
