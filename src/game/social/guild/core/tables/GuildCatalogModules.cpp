/*
 * Answers lookups over the loaded guild table rows, which the base module hands out through All()
 * and GetByKey: effects worked out once at load, sprites and a configuration taken from the
 * resource manager, the season running at a given time, and shop listings. The shop module also
 * holds a server catalogue beside its rows. RefreshAsync fetches it, StoreCatalog indexes it by
 * item id, ApplyBuyResponse patches it after a purchase and InvalidateCache drops it. The index
 * points into the held catalogue, so the two have to change together.
 */
#include "game/social/guild/core/tables/GuildCatalogModules.h"

#include <algorithm>
#include <tuple>

#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceManager.h"
#include "game/social/guild/core/GuildDataLoader.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/api/GuildServerService.h"

namespace game {

namespace {

ResourceManager* Resources() { return GuildDataLoader::Resources(); }

// A level limit passes when it is below 1 or the level reaches it.
bool Reaches(int32_t level, int32_t limit) { return limit < 1 || level >= limit; }

}  // namespace

// ---- levels

void GuildLevelTableModule::OnInitialized() {
  // Cleared first, so that levels from an earlier load do not survive a second initialisation.
  _effects.clear();
  for (const auto& row : All()) _effects[row->clanLevel] = GuildTableRules::LevelEffects(*row);
}

// A missing level gives 0, which a caller cannot tell from a row whose requiredExp is 0.
int32_t GuildLevelTableModule::GetRequiredExp(int32_t level) const {
  const ClanLevelDataData* row = GetByLevel(level);
  return row != nullptr ? row->requiredExp : 0;
}

float GuildLevelTableModule::GetEffectValue(int32_t level, EGuildLevelEffect effect) const {
  if (effect == EGuildLevelEffect::None) return 0.0f;
  // The enum value itself is the position in the level's array of five floats. A value of 5 or
  // more fails the size test below and reads as 0 instead of running past the end.
  const auto index = static_cast<size_t>(effect);
  auto found = _effects.find(level);
  if (found == _effects.end() || index >= found->second.size()) return 0.0f;
  return found->second[index];
}

// ---- flags

std::shared_ptr<const engine::Sprite> GuildFlagCatalogModule::GetSprite(int32_t index) {
  const ClanFlagDataData* row = GetByKey(index);
  return row != nullptr ? GetSprite(row->flagPath) : nullptr;
}

// Cached by path, so flags that name the same path share one sprite. A failed load is not stored,
// and the next call tries again.
std::shared_ptr<const engine::Sprite> GuildFlagCatalogModule::GetSprite(const std::string& flagPath) {
  if (flagPath.empty()) return nullptr;
  if (auto cached = _sprites.find(flagPath); cached != _sprites.end() && cached->second) return cached->second;
  ResourceManager* resources = Resources();
  if (resources == nullptr) return nullptr;
  std::shared_ptr<const engine::Sprite> sprite = resources->LoadResource<engine::Sprite>(flagPath);
  if (sprite) _sprites[flagPath] = sprite;
  return sprite;
}

// ---- gifts and gift seasons

void GuildGiftCatalogModule::OnInitialized() {
  ResourceManager* resources = Resources();
  // Without a resource manager the configuration is set to null, and IconConfig() hands that null
  // on.
  _iconConfig = resources != nullptr ? resources->LoadResource<ClanGiftIconConfigSO>(ClanGiftIconConfigSO::PATH) : nullptr;
}

const ClanGiftDataData* GuildGiftCatalogModule::GetByCostCurrency(ECurrencyType costCurrency) const {
  for (const auto& row : All()) {
    if (row->currencyType == costCurrency) return row.get();
  }
  return nullptr;
}

const ClanGiftSeasonDataData* GuildGiftSeasonModule::GetActiveSeason(engine::DateTime nowUtc) const {
  // The time is marked as UTC before the conversion, so the seconds do not depend on the kind the
  // caller's value carries.
  const int64_t now = engine::DateTime::SpecifyKind(nowUtc, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
  for (const auto& row : All()) {
    // Where seasons overlap, the first active one in the order of All() wins.
    if (row->IsActive(now)) return row.get();
  }
  return nullptr;
}

engine::DateTime GuildGiftSeasonModule::GetActiveSeasonEndUtc(engine::DateTime nowUtc) const {
  const ClanGiftSeasonDataData* season = GetActiveSeason(nowUtc);
  const int64_t end = season != nullptr ? season->endTimestamp : 0;
  // An end past the calendar (a row in milliseconds) reads as no end, as a missing one does.
  if (end < 1) return engine::DateTime::MinValue();
  return engine::DateTime::TryFromUnixTimeSeconds(end).value_or(engine::DateTime::MinValue());
}

// ---- the shop

int GuildShopCatalogModule::Compare(const ClanShopDataData& a, const ClanShopDataData& b) const {
  // The order column decides and the item id breaks ties: (1, 50) sorts before (2, 7), and (2, 7)
  // before (2, 9). The result is 0 only when both match.
  const auto ka = std::tie(a.order, a.itemID), kb = std::tie(b.order, b.itemID);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

// Fresh means just that a catalogue is held. Its age is not looked at, so a held one is used until
// InvalidateCache drops it.
engine::Task<bool> GuildShopCatalogModule::EnsureFreshAsync() {
  if (IsCacheFresh()) co_return true;
  engine::Task<bool> refresh = RefreshAsync();
  co_return co_await refresh;
}

engine::Task<bool> GuildShopCatalogModule::RefreshAsync() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  if (server == nullptr) co_return false;
  // The coroutine keeps its own share of the flag, which stays readable after the destructor has
  // set it to false. Past the co_await, no member may be touched before this flag is checked.
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildShopCatalogResponse>>> call = server->GetGuildShopCatalogAsync();
  std::optional<ServerResponse<GuildShopCatalogResponse>> reply = co_await call;
  if (!*alive) co_return false;
  if (!reply || reply->hasError || !reply->data) co_return false;
  StoreCatalog(std::move(*reply->data));
  co_return true;
}

void GuildShopCatalogModule::StoreCatalog(GuildShopCatalogResponse catalog) {
  // The index goes first because its pointers lead into the catalogue that the next line replaces.
  _index.clear();
  _cachedCatalog = std::move(catalog);
  // A response without a list is still held: IsCacheFresh() is then true while the index stays
  // empty.
  if (!_cachedCatalog->catalog) return;
  // Items are taken by reference because their addresses go into the index; the list must not grow
  // or shrink afterwards. Null entries are skipped, and a repeated id leaves the later item in the
  // index.
  for (std::optional<GuildShopCatalogItem>& item : *_cachedCatalog->catalog) {
    if (item) _index[item->itemID] = &*item;
  }
}

void GuildShopCatalogModule::InvalidateCache() {
  _index.clear();
  _cachedCatalog.reset();
}

// The pointer is good until the next StoreCatalog or InvalidateCache.
const GuildShopCatalogItem* GuildShopCatalogModule::GetServerItem(int32_t itemID) const {
  auto found = _index.find(itemID);
  return found == _index.end() ? nullptr : found->second;
}

// Writes through the index into the held catalogue, so GetServerItem and GetVisibleCatalog give
// the new counts without another request. A reply for an item not in the index changes nothing.
void GuildShopCatalogModule::ApplyBuyResponse(const GuildShopBuyResponse* reply) {
  if (reply == nullptr) return;
  auto found = _index.find(reply->itemID);
  if (found == _index.end()) return;
  GuildShopCatalogItem& item = *found->second;
  item.purchaseRemaining = reply->purchaseRemaining;
  item.purchaseLimit = reply->purchaseLimit;
  item.purchased = reply->purchased;
  item.groupPurchasedCount = reply->groupPurchasedCount;
}

std::vector<GuildShopCatalogItem> GuildShopCatalogModule::GetVisibleCatalog(int32_t userLevel) const {
  std::vector<GuildShopCatalogItem> visible;
  if (!_cachedCatalog || !_cachedCatalog->catalog) return visible;
  for (const auto& item : *_cachedCatalog->catalog) {
    // A reqLevel of 0 lets everyone through, while 30 hides the item from a player of level 29.
    if (!item || item->guildLevelLocked || !Reaches(userLevel, item->reqLevel)) continue;
    visible.push_back(*item);
  }
  std::sort(visible.begin(), visible.end(), [](const GuildShopCatalogItem& a, const GuildShopCatalogItem& b) {
    return std::tie(a.shopCycleType, a.order, a.itemID) < std::tie(b.shopCycleType, b.order, b.itemID);
  });
  return visible;
}

// Rows come out in the order of All(), with no sort here. The guild's level is tested against the
// row, whereas a catalogue item arrives with guildLevelLocked already decided.
std::vector<ClanShopDataData> GuildShopCatalogModule::GetVisibleByCycleFromSheet(EShopCycleType cycle, int32_t userLevel,
                                                                                 int32_t clanLevel) const {
  std::vector<ClanShopDataData> rows;
  for (const auto& row : All()) {
    if (row->shopCycleType != cycle || !Reaches(userLevel, row->reqLevel) || !Reaches(clanLevel, row->reqClanLevel)) continue;
    rows.push_back(*row);
  }
  return rows;
}

}  // namespace game
