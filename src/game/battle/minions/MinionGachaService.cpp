/*
 * Turns tickets into currency in a fixed order: check the wallet, decide the draws, spend the
 * tickets, grant the results, then credit the pass and save. Draw changes no balance, so an empty
 * result ends the pull before a ticket is spent. The outcome pairs the results as drawn with the
 * totals the wallet reports as granted, which can be in other currencies.
 */
#include "game/battle/minions/MinionGachaService.h"
#include "engine/util/Saturate.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"

namespace game {

bool MinionGachaService::CanPullTicket(int32_t count) const {
  if (_currencyManager == nullptr) return false;
  return _currencyManager->CanAfford(TicketCurrency, count, false);
}

std::vector<MinionGachaResult> MinionGachaService::Draw(int32_t count) {
  std::vector<MinionGachaResult> results;
  if (_minionManager == nullptr || count < 1) return results;
  const auto& rows = _minionManager->GetDropDataList();
  if (rows.empty()) return results;
  int64_t total = 0;
  for (const auto& row : rows) total += row ? row->weight : 0;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t r = total > 0 ? static_cast<int64_t>(Rng().Range(0, static_cast<int32_t>(total))) : 0;
    const MinionDropDataSO* drawn = nullptr;
    int64_t running = 0;
    for (const auto& row : rows) {
      if (!row) continue;
      running += row->weight;
      // With weights 30 and 70, a roll of 29 takes the first row (29 < 30) and a roll of 30 takes
      // the second (30 < 100). A row of weight 0 adds nothing to the sum and cannot be picked
      // here.
      if (r < running) {
        drawn = row.get();
        break;
      }
    }
    if (drawn == nullptr) drawn = rows.back().get();
    if (drawn != nullptr) results.push_back({drawn->currencyType, drawn->amount});
  }
  return results;
}

engine::Task<MinionGachaService::Outcome> MinionGachaService::PullTicketAsync(int32_t count) {
  Outcome outcome;
  if (_currencyManager == nullptr || !_currencyManager->CanAfford(TicketCurrency, count, false)) co_return outcome;
  std::vector<MinionGachaResult> results = Draw(count);
  if (results.empty()) co_return outcome;
  _currencyManager->ModifyCurrency(TicketCurrency, -count, false, true, "PullTicketAsync");
  std::map<ECurrencyType, int32_t> obtained;
  for (const MinionGachaResult& result : results) {
    // A drop with no amount grants nothing but stays in the returned results, so their number
    // still matches the draws.
    if (result.amount < 1) continue;
    CurrencyManager::CurrencyMap granted;
    _currencyManager->ModifyCurrency(result.currencyType, result.amount, granted, false, true, "ApplyResults");
    for (const auto& [type, amount] : granted) engine::AddSaturated(obtained[type], amount);
  }
  if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) passes->AddBattlePassXP(PassId, count);
  if (_minionManager != nullptr) _minionManager->SaveAsync();
  outcome.first = std::move(results);
  outcome.second = std::move(obtained);
  co_return outcome;
}

}  // namespace game
