#pragma once
// The guild table modules over the Clan tables: levels with their effects, flags with a sprite
// cache, gifts (by cost currency) with the gift icon configuration, gift seasons, donation
// rewards, the shop with the server's catalogue, the shop groups, and the raid seasons and damage
// tiers. The guild manager creates and initialises them and the screens read them through it.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/social/guild/core/EGuildLevelEffect.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/tables/GuildCatalogModuleBase.h"

namespace game {

class GuildLevelTableModule : public GuildCatalogModuleBase<ClanLevelDataData> {
 public:
  const ClanLevelDataData* GetByLevel(int32_t level) const { return GetByKey(level); }
  int32_t GetRequiredExp(int32_t level) const;
  // The effect's value at the level; 0 for None or a level the table lacks.
  float GetEffectValue(int32_t level, EGuildLevelEffect effect) const;

 protected:
  std::string TableName() const override { return "ClanLevelData"; }
  int32_t GetKey(const ClanLevelDataData& row) const override { return row.clanLevel; }
  void OnInitialized() override;
  void OnCleanup() override { _effects.clear(); }

 private:
  std::map<int32_t, std::array<float, 5>> _effects;
};

class GuildFlagCatalogModule : public GuildCatalogModuleBase<ClanFlagDataData> {
 public:
  std::shared_ptr<const engine::Sprite> GetSprite(int32_t index);
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& flagPath);

 protected:
  std::string TableName() const override { return "ClanFlagData"; }
  int32_t GetKey(const ClanFlagDataData& row) const override { return row.index; }
  void OnCleanup() override { _sprites.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const engine::Sprite>> _sprites;
};

class GuildGiftCatalogModule : public GuildCatalogModuleBase<ClanGiftDataData> {
 public:
  std::shared_ptr<const ClanGiftIconConfigSO> IconConfig() const { return _iconConfig; }
  // The first row (by index) bought with `costCurrency`, or null.
  const ClanGiftDataData* GetByCostCurrency(ECurrencyType costCurrency) const;

 protected:
  std::string TableName() const override { return "ClanGiftData"; }
  int32_t GetKey(const ClanGiftDataData& row) const override { return row.index; }
  void OnInitialized() override;
  void OnCleanup() override { _iconConfig.reset(); }

 private:
  std::shared_ptr<const ClanGiftIconConfigSO> _iconConfig;
};

class GuildGiftSeasonModule : public GuildCatalogModuleBase<ClanGiftSeasonDataData> {
 public:
  const ClanGiftSeasonDataData* GetActiveSeason(engine::DateTime nowUtc) const;
  // The active season's end, or the minimum date-time without one.
  engine::DateTime GetActiveSeasonEndUtc(engine::DateTime nowUtc) const;

 protected:
  std::string TableName() const override { return "ClanGiftSeasonData"; }
  int32_t GetKey(const ClanGiftSeasonDataData& row) const override { return row.index; }
};

class GuildContributionModule : public GuildCatalogModuleBase<ClanContributionDataData> {
 protected:
  std::string TableName() const override { return "ClanContributionData"; }
  int32_t GetKey(const ClanContributionDataData& row) const override { return row.contributionID; }
};

class GuildShopGroupTableModule : public GuildCatalogModuleBase<ClanShopGroupDataData> {
 protected:
  std::string TableName() const override { return "ClanShopGroupData"; }
  int32_t GetKey(const ClanShopGroupDataData& row) const override { return row.groupId; }
};

class GuildRaidSeasonModule : public GuildCatalogModuleBase<ClanRaidSeasonDataData> {
 protected:
  std::string TableName() const override { return "ClanRaidSeasonData"; }
  int32_t GetKey(const ClanRaidSeasonDataData& row) const override { return row.seasonID; }
};

// The two raid reward tables share a row shape; only the table differs.
template <const char* Table>
class GuildRaidRewardModule : public GuildRaidRewardModuleBase<ClanRaidRewardRow> {
 protected:
  std::string TableName() const override { return Table; }
  int32_t GetKey(const ClanRaidRewardRow& row) const override { return row.id; }
  int64_t GetMinDamage(const ClanRaidRewardRow& row) const override { return row.minDamage; }
  int32_t GetId(const ClanRaidRewardRow& row) const override { return row.id; }
  int32_t GetRewardType(const ClanRaidRewardRow& row) const override { return static_cast<int32_t>(row.rewardType); }
  int32_t GetRewardAmount(const ClanRaidRewardRow& row) const override { return row.rewardAmount; }
};
inline constexpr char CLAN_RAID_MEMBER_REWARD_TABLE[] = "ClanRaidMemberReward";
inline constexpr char CLAN_RAID_PERSONAL_REWARD_TABLE[] = "ClanRaidPersonalReward";
using GuildRaidMemberRewardModule = GuildRaidRewardModule<CLAN_RAID_MEMBER_REWARD_TABLE>;
using GuildRaidPersonalRewardModule = GuildRaidRewardModule<CLAN_RAID_PERSONAL_REWARD_TABLE>;

// The shop table, and the server's catalogue once loaded (kept until the daily reset).
class GuildShopCatalogModule : public GuildCatalogModuleBase<ClanShopDataData> {
 public:
  const ClanShopDataData* GetByItemID(int32_t itemID) const { return GetByKey(itemID); }

  const std::optional<GuildShopCatalogResponse>& CachedCatalog() const { return _cachedCatalog; }
  bool IsCacheFresh() const { return _cachedCatalog.has_value(); }
  engine::Task<bool> EnsureFreshAsync();
  // "/guild/shop/getCatalog"; true when a catalogue was stored (a failure keeps the held one).
  engine::Task<bool> RefreshAsync();
  void InvalidateCache();

  const GuildShopCatalogItem* GetServerItem(int32_t itemID) const;
  void ApplyBuyResponse(const GuildShopBuyResponse* reply);
  // The catalogue items the player may see, by cycle, order and id.
  std::vector<GuildShopCatalogItem> GetVisibleCatalog(int32_t userLevel) const;
  // The table rows of one cycle, for when no catalogue is held.
  std::vector<ClanShopDataData> GetVisibleByCycleFromSheet(EShopCycleType cycle, int32_t userLevel,
                                                           int32_t clanLevel) const;

  // Stores a catalogue as a successful load does.
  void StoreCatalog(GuildShopCatalogResponse catalog);

 protected:
  std::string TableName() const override { return "ClanShopData"; }
  int32_t GetKey(const ClanShopDataData& row) const override { return row.itemID; }
  int Compare(const ClanShopDataData& a, const ClanShopDataData& b) const override;
  void OnCleanup() override { InvalidateCache(); }

 public:
  ~GuildShopCatalogModule() { *_alive = false; }

 private:
  std::optional<GuildShopCatalogResponse> _cachedCatalog;
  std::map<int32_t, GuildShopCatalogItem*> _index;
  // Read by a refresh whose reply arrives after the module is gone (a call still in flight
  // when the game shuts down): it then drops the reply instead of storing it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
