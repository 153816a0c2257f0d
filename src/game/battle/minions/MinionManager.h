#pragma once
// The minions, so far only what the wallet's minion piece boxes ask of them (not in the manager
// table yet): every minion row (its rarity, index and piece code among them), and the equipped
// minions' save records the stage result sends.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

class MinionManager : public BaseService {
 public:
  void SetMinionData(std::vector<MinionData> rows) { _minions = std::move(rows); }
  const std::vector<MinionData>& GetAllMinionData() const { return _minions; }
  // The save records of the equipped minions, in slot order (none until minions can be equipped).
  std::vector<MinionSaveData> GetEquippedMinions() const { return _equipped; }
  void SetEquippedMinions(std::vector<MinionSaveData> equipped) { _equipped = std::move(equipped); }

 private:
  std::vector<MinionData> _minions;
  std::vector<MinionSaveData> _equipped;
};

}  // namespace game
