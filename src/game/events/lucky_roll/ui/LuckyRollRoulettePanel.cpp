/*
 * Runs the wheel for both lucky rolls, with ticket and claim rules picked from the manager's
 * active policy. Slot data from the service fills the probability table, which feeds both the
 * controller's geometry and the slot items, so an index means the same slot in both. A spin result
 * already holds its slot index; PlayAsync only makes the wheel act it out and waits until the
 * controller reports the stop.
 */
#include "game/events/lucky_roll/ui/LuckyRollRoulettePanel.h"

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"

namespace game {

bool LuckyRollRoulettePanel::IsLuckyRoll2() const {
  // Without a manager the answer is false, so cost and rules fall back to the first roll's.
  return _manager != nullptr && _manager->Policy().kind == EEventType::LuckyRoll2;
}

ECurrencyType LuckyRollRoulettePanel::SpinCostCurrency() const {
  return IsLuckyRoll2() ? ECurrencyType::LuckyRoll2Currency : ECurrencyType::LuckyRollCurrency;
}

SpinSequenceRules LuckyRollRoulettePanel::Rules() const {
  SpinSequenceRules rules;
  rules.owner = "LuckyRollRoulettePanel";
  rules.ticket = SpinCostCurrency();
  const bool second = IsLuckyRoll2();
  rules.autoClaimGuaranteed = !second;
  rules.claimFirstToast = second ? "luckyroll_claim_guaranteed_first" : "";
  rules.chooseSkinFirstToast = second ? "luckyroll_select_skin_first" : "";
  return rules;
}

void LuckyRollRoulettePanel::ApplyRedDot() {
  if (!_spinButton || !_multiSpinButton) return;
  BindSpinBadge(_spinButton->gameObject(), spinButtonRedDot, "Play");
  BindSpinBadge(_multiSpinButton->gameObject(), multiSpinButtonRedDot, "MultiPlay");
}

void LuckyRollRoulettePanel::OnInitialized() {
  if (!_rouletteController) return;
  // The table is filled before Initialize, which works out the slot angle from the slot count it
  // finds: eight slots give 45 degrees each.
  if (_rouletteProbabilityData && _service != nullptr && !_service->GetAllSlotData().empty())
    _rouletteProbabilityData->PopulateFromLuckyRollData(_service->GetAllSlotData());
  if (_rouletteBoardView && _rouletteProbabilityData)
    _rouletteController->Initialize(_rouletteBoardView.Get(), _rouletteProbabilityData);
  else if (_rouletteBoardView)
    _rouletteController->Initialize(_rouletteBoardView.Get());
}

void LuckyRollRoulettePanel::RefreshSlots() {
  if (!_rouletteProbabilityData || _slotItems.empty()) return;
  if (_rouletteProbabilityData->SlotCount() == 0 && _service != nullptr && !_service->GetAllSlotData().empty())
    _rouletteProbabilityData->PopulateFromLuckyRollData(_service->GetAllSlotData());
  // Items and entries pair by index up to the shorter list: with ten items and eight entries the
  // last two items are left untouched.
  for (int32_t i = 0; i < static_cast<int32_t>(_slotItems.size()) && i < _rouletteProbabilityData->SlotCount(); ++i) {
    auto* item = dynamic_cast<LuckyRollSlotItemUI*>(_slotItems[static_cast<size_t>(i)].Get());
    const RouletteProbability* entry = _rouletteProbabilityData->GetProbability(i);
    if (item != nullptr && entry != nullptr) item->Setup(*entry);
  }
}

void LuckyRollRoulettePanel::OnDestroy() {
  LuckySpinPanel::OnDestroy();
  if (_rouletteController) {
    _rouletteController->OnResult.RemoveAll(this);
    _rouletteController->OnFinish.RemoveAll(this);
  }
}

engine::Task<bool> LuckyRollRoulettePanel::PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                                                     engine::CancellationToken token) {
  (void)skip;
  if (!_rouletteController) co_return true;
  engine::TaskCompletionSource<bool> stopped;
  _rouletteController->SpinToIndex(result.SlotIndex, [stopped](int32_t) { stopped.TrySetResult(true); });
  // A wheel that is already turning, or has no slots, ignores the call and never calls back.
  if (!stopped.IsCompleted() && !_rouletteController->IsSpinning()) co_return false;
  auto hasStopped = [stopped] { return stopped.IsCompleted(); };
  // The callback comes after any correcting turn of the wheel, and a skip runs it too, so both end
  // this wait.
  co_await engine::WaitUntil(hasStopped, token);
  co_return true;
}

void LuckyRollRoulettePanel::RequestSkip() {
  if (_rouletteController && _rouletteController->IsSpinning()) _rouletteController->SkipToResult();
}

}  // namespace game
