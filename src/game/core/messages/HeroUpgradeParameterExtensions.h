#pragma once

#include <string>

#include "game/meta/upgrades/EHeroUpgradeParameter.h"

namespace game {

class HeroUpgradeParameterExtensions {
 public:
  // The resource path of the parameter's icon sprite; the empty text for `None` and unknown values.
  static std::string GetIconPath(EHeroUpgradeParameter parameter);
};

}  // namespace game
