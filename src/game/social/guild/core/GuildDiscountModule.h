#pragma once
// The guild supply discount: the "ClanDiscountData" table (what each product holds and its full
// gem price; reward currencies written as names, matched ignoring case, a name of no currency
// kept as None at its place) and today's state as the server last sent it (CachedToday), fresh
// for GuildManager::CacheTtl. Every store of today's state publishes
// GuildDiscountTodayChangedMessage. The server decides the product, the discount and the price;
// participate and purchase hand back the server's reply for the screen to credit. A reply that
// fails keeps the held state and sends no message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/core/tables/GuildCatalogModuleBase.h"

namespace game {

class GuildDiscountModule : public GuildCatalogModuleBase<ClanDiscountDataData> {
 public:
  static constexpr const char* NOT_READY_MESSAGE = "ServerManager not ready";

  ~GuildDiscountModule() override { *_alive = false; }

  const ClanDiscountDataData* GetByIndex(int32_t index) const { return GetByKey(index); }

  const std::optional<GuildDiscountTodayResponse>& CachedToday() const { return _cachedToday; }
  // Assigning the state does not make it fresh: only a stored reply does.
  void SetCachedToday(std::optional<GuildDiscountTodayResponse> today) { _cachedToday = std::move(today); }
  bool HasParticipatedToday() const { return _cachedToday && _cachedToday->participated_today; }
  bool IsCacheFresh() const;
  engine::Task<bool> EnsureFreshAsync();
  // "/guild/discount/today"; true when a state was stored.
  engine::Task<bool> RefreshTodayAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> ParticipateAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> PurchaseAsync();

  // A 64-bit amount as a 32-bit one, held at the 32-bit ends.
  static int32_t Saturate(int64_t amount);

 protected:
  std::string TableName() const override { return "ClanDiscountData"; }
  int32_t GetKey(const ClanDiscountDataData& row) const override { return row.index; }
  std::vector<RowPtr> ParseRows(const std::string& text) const override;
  void OnCleanup() override;

 private:
  void Store(GuildDiscountTodayResponse today);

  std::optional<GuildDiscountTodayResponse> _cachedToday;
  engine::DateTime _storedUtc = engine::DateTime::MinValue();
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
