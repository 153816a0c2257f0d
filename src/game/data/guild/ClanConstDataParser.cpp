/*
 * Serves the guild constants from one cached table row, falling back to built-in values while the
 * table gives none. Get loads on demand, and the raid reward helpers build fresh collections from
 * whichever row Get returns. The cached row and its flag are static, so all callers share them,
 * and Reset clears both.
 */
#include "game/data/guild/ClanConstDataParser.h"
#include "engine/util/Saturate.h"
#include "game/social/guild/core/GuildDataLoader.h"

namespace game {

std::optional<ClanConstDataData> ClanConstDataParser::_loaded;
bool ClanConstDataParser::_isLoaded = false;

const ClanConstDataData& ClanConstDataParser::Get() {
  // A load that found no rows leaves the flag set but the row empty, so both are tested and the
  // next call tries again.
  if (_isLoaded && _loaded) return *_loaded;
  Load();
  return _loaded ? *_loaded : Fallback();
}

void ClanConstDataParser::Load() {
  _isLoaded = true;
  std::vector<ClanConstDataData> rows = GuildDataLoader::LoadRows<ClanConstDataData>(TABLE_NAME);
  // An empty result leaves an earlier row in place; only Reset drops it.
  if (!rows.empty()) _loaded = rows.front();
}

void ClanConstDataParser::Reset() {
  _loaded.reset();
  _isLoaded = false;
}

const ClanConstDataData& ClanConstDataParser::Fallback() {
  static const ClanConstDataData fallback = [] {
    ClanConstDataData row;
    row.REQUIRE_LEVEL = 25;
    row.CREATE_GEM_COST = 200;
    row.NAME_CHANGE_GEM_COST = 200;
    row.ICON_CHANGE_GEM_COST = 100;
    row.DEFAULT_MAX_MEMBER_COUNT = 20;
    row.DAILY_DONATION_LIMIT = 5;
    row.DAILY_KICK_LIMIT = 5;
    row.DAILY_DONATION_FREE_COUNT = 1;
    row.DAILY_DONATION_AD_COUNT = 1;
    row.DAILY_DONATION_GEM_COST = 100;
    row.DAILY_BUFF_REROLL_LIMIT = 3;
    row.BASE_CONTRIBUTION_PER_DONATE = 5;
    row.BASE_CURRENCY_PER_DONATE = 50;
    row.LEVEL_UP_CONTRIBUTION_BASE = 1000;
    row.GUILD_NAME_MIN_LEN = 2;
    row.GUILD_NAME_MAX_LEN = 8;
    row.NOTICE_MAX_BYTE = 400;
    row.INTRO_MAX_BYTE = 400;
    row.CHAT_MAX_LEN = 200;
    row.DM_MAX_LEN = 300;
    row.SERVER_LIST_PAGE_SIZE = 10;
    row.GUILD_RANK_TOP = 10;
    row.GIFT_DAILY_CLAIM_LIMIT = 50;
    // 24 hours in milliseconds: 24 * 60 * 60 * 1000.
    row.GIFT_EXPIRES_MS = 86400000;
    row.RAID_SPEND_GEM = 50;
    row.RAID_REWARD_TYPE_1 = static_cast<int32_t>(ECurrencyType::ClanCurrency);
    row.RAID_REWARD_CURENCY_1 = 500;
    row.RAID_REWARD_TYPE_2 = static_cast<int32_t>(ECurrencyType::Gold);
    row.RAID_REWARD_CURENCY_2 = 500;
    return row;
  }();
  return fallback;
}

std::vector<ClanConstDataParser::RaidReward> ClanConstDataParser::RaidRewards() {
  const ClanConstDataData& row = Get();
  std::vector<RaidReward> rewards;
  auto add = [&rewards](int32_t type, int32_t amount) {
    // A pair left at its defaults (type 0, amount 0) passes the type test and is dropped by the
    // amount test.
    if (type != -1 && amount >= 1) rewards.emplace_back(static_cast<ECurrencyType>(type), amount);
  };
  add(row.RAID_REWARD_TYPE_1, row.RAID_REWARD_CURENCY_1);
  add(row.RAID_REWARD_TYPE_2, row.RAID_REWARD_CURENCY_2);
  return rewards;
}

std::map<ECurrencyType, int32_t> ClanConstDataParser::RaidRewardTotals() {
  std::map<ECurrencyType, int32_t> totals;
  // Indexing creates a missing currency at 0 before adding, so two Gold pairs of 500 end as one
  // entry of 1000.
  for (const auto& [currency, amount] : RaidRewards()) engine::AddSaturated(totals[currency], amount);
  return totals;
}

}  // namespace game
