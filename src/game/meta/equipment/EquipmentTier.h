/*
 * Defines the equipment tiers as a macro list that is expanded into an int32_t enum. The number in
 * each name equals its value, from 0 to 100. Presets match items by this number and refinement
 * costs are looked up by tier and rarity, so renumbering would change what stored values mean.
 */
#pragma once
// Equipment tiers Tier0 to Tier100.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// Each line but the last must end in a backslash. Lines are joined before comments are removed, so
// a // comment inside the list would swallow the entries after it.
#define EQUIPMENT_TIER_MEMBERS(X) \
  X(Tier0, 0) \
  X(Tier1, 1) \
  X(Tier2, 2) \
  X(Tier3, 3) \
  X(Tier4, 4) \
  X(Tier5, 5) \
  X(Tier6, 6) \
  X(Tier7, 7) \
  X(Tier8, 8) \
  X(Tier9, 9) \
  X(Tier10, 10) \
  X(Tier11, 11) \
  X(Tier12, 12) \
  X(Tier13, 13) \
  X(Tier14, 14) \
  X(Tier15, 15) \
  X(Tier16, 16) \
  X(Tier17, 17) \
  X(Tier18, 18) \
  X(Tier19, 19) \
  X(Tier20, 20) \
  X(Tier21, 21) \
  X(Tier22, 22) \
  X(Tier23, 23) \
  X(Tier24, 24) \
  X(Tier25, 25) \
  X(Tier26, 26) \
  X(Tier27, 27) \
  X(Tier28, 28) \
  X(Tier29, 29) \
  X(Tier30, 30) \
  X(Tier31, 31) \
  X(Tier32, 32) \
  X(Tier33, 33) \
  X(Tier34, 34) \
  X(Tier35, 35) \
  X(Tier36, 36) \
  X(Tier37, 37) \
  X(Tier38, 38) \
  X(Tier39, 39) \
  X(Tier40, 40) \
  X(Tier41, 41) \
  X(Tier42, 42) \
  X(Tier43, 43) \
  X(Tier44, 44) \
  X(Tier45, 45) \
  X(Tier46, 46) \
  X(Tier47, 47) \
  X(Tier48, 48) \
  X(Tier49, 49) \
  X(Tier50, 50) \
  X(Tier51, 51) \
  X(Tier52, 52) \
  X(Tier53, 53) \
  X(Tier54, 54) \
  X(Tier55, 55) \
  X(Tier56, 56) \
  X(Tier57, 57) \
  X(Tier58, 58) \
  X(Tier59, 59) \
  X(Tier60, 60) \
  X(Tier61, 61) \
  X(Tier62, 62) \
  X(Tier63, 63) \
  X(Tier64, 64) \
  X(Tier65, 65) \
  X(Tier66, 66) \
  X(Tier67, 67) \
  X(Tier68, 68) \
  X(Tier69, 69) \
  X(Tier70, 70) \
  X(Tier71, 71) \
  X(Tier72, 72) \
  X(Tier73, 73) \
  X(Tier74, 74) \
  X(Tier75, 75) \
  X(Tier76, 76) \
  X(Tier77, 77) \
  X(Tier78, 78) \
  X(Tier79, 79) \
  X(Tier80, 80) \
  X(Tier81, 81) \
  X(Tier82, 82) \
  X(Tier83, 83) \
  X(Tier84, 84) \
  X(Tier85, 85) \
  X(Tier86, 86) \
  X(Tier87, 87) \
  X(Tier88, 88) \
  X(Tier89, 89) \
  X(Tier90, 90) \
  X(Tier91, 91) \
  X(Tier92, 92) \
  X(Tier93, 93) \
  X(Tier94, 94) \
  X(Tier95, 95) \
  X(Tier96, 96) \
  X(Tier97, 97) \
  X(Tier98, 98) \
  X(Tier99, 99) \
  X(Tier100, 100)

// A tier added to the list also needs refinement costs, otherwise CalculateRefinementCost logs an
// error and returns 0.
VORDAN_ENUM(EquipmentTier, int32_t, EQUIPMENT_TIER_MEMBERS)

}  // namespace game
