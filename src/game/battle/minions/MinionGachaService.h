#pragma once
// The minion draw: one `MinionGachaCurrency` ticket per draw, all spent or none; each draw is one
// weighted pick over the minion drop rows (all weights 0: the last row), granted through the wallet,
// which turns random minion pieces into pieces of particular minions; the minion pass gains one
// point per draw. The draw is decided here, on the device; the wallet and the minion record keep
// its effects. Created by the minion manager at its start. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurrencyManager;
class MinionManager;

struct MinionGachaResult {
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
};

class MinionGachaService {
 public:
  static constexpr ECurrencyType TicketCurrency = ECurrencyType::MinionGachaCurrency;
  static constexpr const char* PassId = "MinionBattlePass";
  using Outcome = std::pair<std::vector<MinionGachaResult>, std::map<ECurrencyType, int32_t>>;

  MinionGachaService(MinionManager* minionManager, CurrencyManager* currencyManager)
      : _minionManager(minionManager), _currencyManager(currencyManager) {}

  bool CanPullTicket(int32_t count) const;
  engine::Task<Outcome> PullTicketAsync(int32_t count);
  // `count` weighted picks over the drop rows; none without rows or for a count below 1.
  std::vector<MinionGachaResult> Draw(int32_t count);

  void UseRandom(engine::Random* random) { _random = random; }

 private:
  engine::Random& Rng() { return _random != nullptr ? *_random : engine::Random::Shared(); }

  MinionManager* _minionManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  engine::Random* _random = nullptr;
};

}  // namespace game
