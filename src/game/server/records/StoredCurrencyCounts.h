#pragma once
// The amounts that the save's currency record (CurrencySaveDataType) and the server's currency
// record (UserCurrencyData) both keep, declared once. Each record derives from this and still
// lists every field, these and its own, in its own JSON order, so each record's text keeps its
// keys and their order; the shared amounts copy from one record to the other as one slice. The
// unit kits are named as the save writes them; the server's record writes them under its own
// lower-case keys ("marinekit"). Every amount starts at 0.

#include <cstdint>

namespace game {

struct StoredCurrencyCounts {
  int32_t gold = 0;
  int32_t gem = 0;
  int32_t stamina = 0;
  int32_t marineKit = 0;
  int32_t turretKit = 0;
  int32_t archonKit = 0;
  int32_t drFrostKit = 0;
  int32_t marauderKit = 0;
  int32_t templerKit = 0;
  int32_t dragoonKit = 0;
  int32_t vesselKit = 0;
  int32_t carrierKit = 0;
  int32_t ninjaKit = 0;
  int32_t thorKit = 0;
  int32_t airManKit = 0;
  int32_t rareGachaKey = 0;
  int32_t epicGachaKey = 0;
  int32_t armorKit = 0;
  int32_t coreKit = 0;
  int32_t helmetKit = 0;
  int32_t shieldKit = 0;
  int32_t shoesKit = 0;
  int32_t weaponKit = 0;
  int32_t vordanUncommon = 0;
  int32_t vordanRare = 0;
  int32_t vordanEpic = 0;
  int32_t turretLegendarySkinA = 0;
  int32_t archonLegendarySkinA = 0;
  int32_t drFrostLegendarySkinA = 0;
  int32_t marauderLegendarySkinA = 0;
  int32_t templerLegendarySkinA = 0;
  int32_t marineRankUpLegendary = 0;
  int32_t weaponRankUpLegendary = 0;
  int32_t unitRankUpLegendary = 0;
  int32_t marineLegendarySkinA = 0;
  int32_t marineLegendarySkinB = 0;
  int32_t marineLegendarySkinC = 0;
  int32_t marineLegendarySkinD = 0;
  int32_t marineLegendarySkinE = 0;
  int32_t marineMythicSkinA = 0;
  int32_t marineMythicSkinB = 0;
  int32_t marineMythicSkinC = 0;
  int32_t marineMythicSkinD = 0;
  int32_t weaponLegendarySkinA = 0;
  int32_t weaponLegendarySkinB = 0;
  int32_t weaponLegendarySkinC = 0;
  int32_t weaponLegendarySkinD = 0;
  int32_t weaponLegendarySkinE = 0;
  int32_t weaponMythicSkinA = 0;
  int32_t weaponMythicSkinB = 0;
  int32_t weaponMythicSkinC = 0;
  int32_t weaponMythicSkinD = 0;
  int32_t marineSkinBox1 = 0;
  int32_t marineSkinBox2 = 0;
  int32_t marineSkinBox3 = 0;
  int32_t marineSkinBox4 = 0;
  int32_t unitSkinBox1 = 0;
  int32_t unitSkinBox2 = 0;
  int32_t unitSkinBox3 = 0;
  int32_t unitSkinBox4 = 0;
  int32_t weaponSkinBox1 = 0;
  int32_t weaponSkinBox2 = 0;
  int32_t weaponSkinBox3 = 0;
  int32_t weaponSkinBox4 = 0;
  int32_t carrierMythicSkinA = 0;
  int32_t ninjaMythicSkinA = 0;
  int32_t reforgeCurrency = 0;
  int32_t refineCurrency = 0;
  int32_t luckRandomEquipment = 0;
  int32_t luckRandomChip = 0;
  int32_t wasteLandCurrency = 0;
  int32_t wasteLandWater = 0;
  int32_t skinPassCurrency = 0;
};

}  // namespace game
