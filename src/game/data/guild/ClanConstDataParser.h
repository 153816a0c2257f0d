#pragma once
// The guild constants (table "ClanConstData"; only its first row counts), always answered: the
// loaded row, else a built-in fallback row. A missing or empty table is read again on every
// access until it gives a row. Keys keep the table's spelling ("RAID_REWARD_CURENCY_1/2").

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct ClanConstDataData {
  int32_t REQUIRE_LEVEL = 0;
  int32_t CREATE_GEM_COST = 0;
  int32_t NAME_CHANGE_GEM_COST = 0;
  int32_t ICON_CHANGE_GEM_COST = 0;
  int32_t DEFAULT_MAX_MEMBER_COUNT = 0;
  int32_t DAILY_DONATION_LIMIT = 0;
  int32_t DAILY_KICK_LIMIT = 0;
  int32_t DAILY_DONATION_FREE_COUNT = 0;
  int32_t DAILY_DONATION_AD_COUNT = 0;
  int32_t DAILY_DONATION_GEM_COST = 0;
  int32_t DAILY_BUFF_REROLL_LIMIT = 0;
  int32_t BASE_CONTRIBUTION_PER_DONATE = 0;
  int32_t BASE_CURRENCY_PER_DONATE = 0;
  int32_t LEVEL_UP_CONTRIBUTION_BASE = 0;
  int32_t GUILD_NAME_MIN_LEN = 0;
  int32_t GUILD_NAME_MAX_LEN = 0;
  int32_t NOTICE_MAX_BYTE = 0;
  int32_t INTRO_MAX_BYTE = 0;
  int32_t CHAT_MAX_LEN = 0;
  int32_t DM_MAX_LEN = 0;
  int32_t SERVER_LIST_PAGE_SIZE = 0;
  int32_t GUILD_RANK_TOP = 0;
  int32_t GIFT_DAILY_CLAIM_LIMIT = 0;
  int32_t GIFT_EXPIRES_MS = 0;
  int32_t RAID_SPEND_GEM = 0;
  int32_t RAID_REWARD_TYPE_1 = 0;  // ECurrencyType, -1 for none
  int32_t RAID_REWARD_CURENCY_1 = 0;
  int32_t RAID_REWARD_TYPE_2 = 0;
  int32_t RAID_REWARD_CURENCY_2 = 0;
  VORDAN_JSON_FIELDS(ClanConstDataData, REQUIRE_LEVEL, CREATE_GEM_COST, NAME_CHANGE_GEM_COST, ICON_CHANGE_GEM_COST,
                     DEFAULT_MAX_MEMBER_COUNT, DAILY_DONATION_LIMIT, DAILY_KICK_LIMIT, DAILY_DONATION_FREE_COUNT,
                     DAILY_DONATION_AD_COUNT, DAILY_DONATION_GEM_COST, DAILY_BUFF_REROLL_LIMIT,
                     BASE_CONTRIBUTION_PER_DONATE, BASE_CURRENCY_PER_DONATE, LEVEL_UP_CONTRIBUTION_BASE,
                     GUILD_NAME_MIN_LEN, GUILD_NAME_MAX_LEN, NOTICE_MAX_BYTE, INTRO_MAX_BYTE, CHAT_MAX_LEN, DM_MAX_LEN,
                     SERVER_LIST_PAGE_SIZE, GUILD_RANK_TOP, GIFT_DAILY_CLAIM_LIMIT, GIFT_EXPIRES_MS, RAID_SPEND_GEM,
                     RAID_REWARD_TYPE_1, RAID_REWARD_CURENCY_1, RAID_REWARD_TYPE_2, RAID_REWARD_CURENCY_2)
};

class ClanConstDataParser {
 public:
  static constexpr const char* TABLE_NAME = "ClanConstData";
  using RaidReward = std::pair<ECurrencyType, int32_t>;

  // The loaded row, else the fallback (the table is read again while it gives no row).
  static const ClanConstDataData& Get();
  // Reads the table (server copy, else the shipped text) and keeps its first row, if any.
  static void Load();
  // The built-in values, built once.
  static const ClanConstDataData& Fallback();
  // Forgets the loaded row, so the next access reads the table again (a new sync, a test).
  static void Reset();

  static int32_t CreateGemCost() { return Get().CREATE_GEM_COST; }
  static int32_t NameChangeGemCost() { return Get().NAME_CHANGE_GEM_COST; }
  static int32_t IconChangeGemCost() { return Get().ICON_CHANGE_GEM_COST; }
  static int32_t DailyDonationLimit() { return Get().DAILY_DONATION_LIMIT; }
  static int32_t DailyDonationGemCost() { return Get().DAILY_DONATION_GEM_COST; }
  static int32_t GuildNameMinLen() { return Get().GUILD_NAME_MIN_LEN; }
  static int32_t GuildNameMaxLen() { return Get().GUILD_NAME_MAX_LEN; }
  static int32_t NoticeMaxByte() { return Get().NOTICE_MAX_BYTE; }
  static int32_t IntroMaxByte() { return Get().INTRO_MAX_BYTE; }
  static int32_t ChatMaxLen() { return Get().CHAT_MAX_LEN; }
  static int32_t RaidSpendGem() { return Get().RAID_SPEND_GEM; }
  // The two raid reward pairs in order, each only when its type is not -1 and its amount at least 1.
  static std::vector<RaidReward> RaidRewards();
  // The raid rewards summed per currency (two pairs of one currency add up), each sum held at the
  // int32 end.
  static std::map<ECurrencyType, int32_t> RaidRewardTotals();

 private:
  static std::optional<ClanConstDataData> _loaded;
  static bool _isLoaded;
};

}  // namespace game
