#pragma once
// The muzzle flashes of the Marine's shots: the plain flash and one normal/steampack pair per weapon skin; None keeps the Marine's default flash.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EMUZZLE_EFFECT_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Basic, 1) \
  X(BasicStimpack, 2) \
  X(Cowboy, 10) \
  X(CowboyStimpack, 11) \
  X(Wing, 20) \
  X(WingStimpack, 21) \
  X(Aloa, 30) \
  X(AloaStimpack, 31) \
  X(Pumpkin, 40) \
  X(PumpkinStimpack, 41) \
  X(X_Mas, 50) \
  X(X_MasStimpack, 51) \
  X(Gundam, 52) \
  X(GundamStimpack, 53) \
  X(Mutant, 54) \
  X(MutantStimpack, 55) \
  X(Ranger, 56) \
  X(RangerStimpack, 57) \
  X(Spider, 58) \
  X(SpiderStimpack, 59) \
  X(IronMan, 60) \
  X(IronManStimpack, 61) \
  X(BumbleBee, 62) \
  X(BumbleBeeStimpack, 63) \
  X(Doom, 64) \
  X(DoomStimpack, 65) \
  X(Soldier, 66) \
  X(SoldierStimpack, 67) \
  X(Captain, 68) \
  X(CaptainStimpack, 69) \
  X(Batman, 70) \
  X(BatmanStimpack, 71) \
  X(SpiderBlack, 72) \
  X(SpiderBlackStimpack, 73) \
  X(Evangelion, 74) \
  X(EvangelionStimpack, 75) \
  X(Buzz, 76) \
  X(BuzzStimpack, 77) \
  X(Chainsaw, 78) \
  X(ChainsawStimpack, 79) \
  X(DavyJones, 80) \
  X(DavyJonesStimpack, 81) \
  X(Woody, 82) \
  X(WoodyStimpack, 83)
VORDAN_ENUM(EMuzzleEffectType, int32_t, EMUZZLE_EFFECT_TYPE_MEMBERS)

}  // namespace game
