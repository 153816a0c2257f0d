#pragma once
// The minions, so far only what the wallet's minion piece boxes ask of them (not in the manager
// table yet): every minion row with its rarity, index and piece code, and the equipped minions'
// save records the stage result sends.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/battle/minions/EMinionRarity.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/PlainDataRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct MinionDataSO {
  int32_t id = 0;
  int32_t index = 0;
  EMinionRarity rarity = EMinionRarity::Uncommon;
  ECurrencyType rankupCurrencyType = ECurrencyType::None;  // the minion's piece code
};

class MinionManager : public BaseService {
 public:
  void SetMinionData(std::vector<MinionDataSO> rows) { _minions = std::move(rows); }
  const std::vector<MinionDataSO>& GetAllMinionData() const { return _minions; }
  // The save records of the equipped minions, in slot order (none until minions can be equipped).
  std::vector<MinionSaveData> GetEquippedMinions() const { return _equipped; }
  void SetEquippedMinions(std::vector<MinionSaveData> equipped) { _equipped = std::move(equipped); }

 private:
  std::vector<MinionDataSO> _minions;
  std::vector<MinionSaveData> _equipped;
};

}  // namespace game
