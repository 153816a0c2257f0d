#pragma once
// The account records of the login replies: UserData (the "data" of every login reply and of the
// session check), UserInfo (the account) and LinkAccountData (one linked platform account); the
// replies of the link and the platform search; the connection information; and UserCurrencyData,
// the stored currency record. JSON keys are the field names exactly; missing keys keep defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/server/records/RewardItem.h"
#include "game/server/records/StoredCurrencyCounts.h"

namespace game {

struct LinkAccountData {
  std::string _id;
  std::string platform_user_id;
  std::string platform_user_email;
  std::string platform_type;
  std::string gamerId;
  bool active = false;
  std::string reg_date;
  std::string last_login_date;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;

  VORDAN_JSON_FIELDS(LinkAccountData, _id, platform_user_id, platform_user_email, platform_type, gamerId, active,
                     reg_date, last_login_date, createdAt, updatedAt, __v)
};

struct UserInfo {
  std::string gamerId;
  std::string countryCode;
  std::string access_token;
  std::string nick_name;
  int32_t nick_name_change_count = 0;
  bool claimed_daily_like_reward = false;
  std::optional<std::vector<std::string>> daily_ranking_like_gamer_id;
  bool hasUnReceivedArkReward = false;

  VORDAN_JSON_FIELDS(UserInfo, gamerId, countryCode, access_token, nick_name, nick_name_change_count,
                     claimed_daily_like_reward, daily_ranking_like_gamer_id, hasUnReceivedArkReward)
};

struct UserData {
  std::optional<UserInfo> userData;
  std::optional<std::vector<LinkAccountData>> linkAccountData;
  bool isNewAccount = false;
  bool hasUnreadMail = false;
  bool maintenance = false;
  std::string maintenance_endTime;
  std::string maintenance_startTime;
  // The account's last save sequence the server applied (engine/net/SaveOrdering.h); 0 when the
  // server tells none.
  int64_t lastSaveSeq = 0;

  VORDAN_JSON_FIELDS(UserData, userData, linkAccountData, isNewAccount, hasUnreadMail, maintenance,
                     maintenance_endTime, maintenance_startTime, lastSaveSeq)
};

// Reply of "/account/linkOtherPlatformAccount".
struct LinkAccountResponseData {
  std::optional<std::vector<LinkAccountData>> linkAccountData;
  std::optional<std::vector<RewardItem>> changedItems;
  std::string access_token;

  VORDAN_JSON_FIELDS(LinkAccountResponseData, linkAccountData, changedItems, access_token)
};

// Reply of "/account/searchPlatformLoginData": the account bound to a platform login, if any.
struct PlatformAccountData {
  bool hasData = false;
  int32_t userLevel = 0;
  std::string lastSavedTime;
  int32_t gold = 0;
  int32_t gem = 0;
  int32_t lastStage = 0;
  std::string accessToken;

  VORDAN_JSON_FIELDS(PlatformAccountData, hasData, userLevel, lastSavedTime, gold, gem, lastStage, accessToken)
};

// Reply of "/server-v2/connInfo".
struct ConnectionInfoData {
  bool isRequiredUpdate = false;
  bool existsOptionUpdate = false;
  std::string version;

  VORDAN_JSON_FIELDS(ConnectionInfoData, isRequiredUpdate, existsOptionUpdate, version)
};

// The player's stored currencies and materials, one amount each: those it shares with the save's
// record (StoredCurrencyCounts), the random kit and the lucky ticket. The server spells the unit
// kits in lower case, so this record's field list names their keys itself.
struct UserCurrencyData : StoredCurrencyCounts {
  int32_t randomkit = 0;
  int32_t luckyEntrance = 0;

  template <class VordanJsonSelf_ = UserCurrencyData>
  static constexpr auto VordanJsonFields() {
    using engine::json::Field;
    using S = VordanJsonSelf_;
    return std::array{VORDAN_JSON_FOR_EACH_(VORDAN_JSON_FIELD_, gold, gem, stamina, randomkit)
                      Field<S, &S::marineKit>("marinekit"), Field<S, &S::turretKit>("turretkit"),
                      Field<S, &S::archonKit>("archonkit"), Field<S, &S::drFrostKit>("drfrostkit"),
                      Field<S, &S::marauderKit>("marauderkit"), Field<S, &S::templerKit>("templerkit"),
                      Field<S, &S::dragoonKit>("dragoonkit"), Field<S, &S::vesselKit>("vesselkit"),
                      Field<S, &S::carrierKit>("carrierkit"), Field<S, &S::ninjaKit>("ninjakit"),
                      Field<S, &S::thorKit>("thorkit"), Field<S, &S::airManKit>("airmankit"),
                      VORDAN_JSON_FOR_EACH_(VORDAN_JSON_FIELD_, rareGachaKey, epicGachaKey, armorKit, coreKit, helmetKit, shieldKit, shoesKit, weaponKit, turretLegendarySkinA, archonLegendarySkinA, drFrostLegendarySkinA, marauderLegendarySkinA, templerLegendarySkinA, marineRankUpLegendary, weaponRankUpLegendary, unitRankUpLegendary, marineLegendarySkinA, marineLegendarySkinB, marineLegendarySkinC, marineLegendarySkinD, marineLegendarySkinE, marineMythicSkinA, marineMythicSkinB, marineMythicSkinC, marineMythicSkinD, weaponLegendarySkinA, weaponLegendarySkinB, weaponLegendarySkinC, weaponLegendarySkinD, weaponLegendarySkinE, weaponMythicSkinA, weaponMythicSkinB, weaponMythicSkinC, weaponMythicSkinD, marineSkinBox1, marineSkinBox2, marineSkinBox3, marineSkinBox4, unitSkinBox1, unitSkinBox2, unitSkinBox3, unitSkinBox4, weaponSkinBox1, weaponSkinBox2, weaponSkinBox3, weaponSkinBox4, carrierMythicSkinA, ninjaMythicSkinA, vordanUncommon, vordanRare, vordanEpic, reforgeCurrency, refineCurrency, luckyEntrance, luckRandomEquipment, luckRandomChip, wasteLandCurrency, wasteLandWater, skinPassCurrency)};
  }
};

}  // namespace game
