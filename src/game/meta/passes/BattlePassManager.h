#pragma once
// The battle passes, so far only what the wallet asks of them (not in the manager table yet): the
// experience a pass gathers by id.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/managers/BaseManager.h"

namespace game {

class BattlePassManager : public BaseService {
 public:
  void AddBattlePassXP(std::string_view passId, int32_t xp) { _passXp[std::string(passId)] += xp; }
  int32_t PassXP(std::string_view passId) const {
    const auto it = _passXp.find(std::string(passId));
    return it == _passXp.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, int32_t> _passXp;
};

}  // namespace game
