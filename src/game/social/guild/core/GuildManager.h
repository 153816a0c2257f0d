#pragma once
// The guild (a plain-object manager), so far only what the stage rewards ask of it: the effect
// of the player's guild level as a fraction (0 without a guild), which the guild feature sets
// once it is built. Not in the manager table yet.

#include <cstdint>
#include <map>

#include "game/core/managers/BaseManager.h"

namespace game {

enum class EGuildLevelEffect : int32_t { None = 0, Exp = 1, Member = 2, Contribution = 3, FinalAtk = 4 };

class GuildManager : public BaseService {
 public:
  float GetMyLevelEffectRatio(EGuildLevelEffect effect) const {
    const auto it = _levelEffectRatios.find(effect);
    return it == _levelEffectRatios.end() ? 0.0f : it->second;
  }
  void SetMyLevelEffectRatio(EGuildLevelEffect effect, float ratio) { _levelEffectRatios[effect] = ratio; }

 private:
  std::map<EGuildLevelEffect, float> _levelEffectRatios;
};

}  // namespace game
