/*
 * Maps each hero upgrade parameter to a fixed sprite path through a single switch, keeping no
 * state.
 */
#include "game/core/messages/HeroUpgradeParameterExtensions.h"

namespace game {

std::string HeroUpgradeParameterExtensions::GetIconPath(EHeroUpgradeParameter parameter) {
  switch (parameter) {
    case EHeroUpgradeParameter::Damage:
      return "Sprites/UI/Icons/Damage";
    case EHeroUpgradeParameter::CriticalRate:
      return "Sprites/UI/Icons/CriticalRate";
    case EHeroUpgradeParameter::CriticalDamage:
      return "Sprites/UI/Icons/CriticalDamage";
    case EHeroUpgradeParameter::SteampackDamage:
      return "Sprites/UI/Icons/SteampackDamage";
    case EHeroUpgradeParameter::SteampackCritRate:
      return "Sprites/UI/Icons/SteampackCritRate";
    // With no default label, compilers that check enum switches can report an enumerator left out
    // here; unlisted values fall through to the empty return.
    case EHeroUpgradeParameter::None:
      break;
  }
  return {};
}

}  // namespace game
