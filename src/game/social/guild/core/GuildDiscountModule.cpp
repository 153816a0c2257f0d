/*
 * Keeps today's discount state in step with the server and parses the discount table. Refreshing,
 * participating and purchasing each look up the server, await its reply and pass a usable state to
 * Store, which holds it, stamps it with the time and then announces it. That stamp decides whether
 * EnsureFreshAsync asks the server again. The module may be destroyed while a call is in flight,
 * so each call keeps its own reference to the shared _alive flag and reads it before touching a
 * member.
 */
#include "game/social/guild/core/GuildDiscountModule.h"

#include "engine/util/Saturate.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/GuildMessages.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

std::vector<GuildDiscountModule::RowPtr> GuildDiscountModule::ParseRows(const std::string& text) const {
  std::vector<RowPtr> rows;
  // Each row gets a shared copy of its own, since the parsed list does not outlive this function.
  for (const ClanDiscountDataData& row : GuildTableRules::FromJsonList(JsonHelper::FromJson<ClanDiscountDataJsonData>(text)))
    rows.push_back(std::make_shared<ClanDiscountDataData>(row));
  return rows;
}

void GuildDiscountModule::OnCleanup() {
  _cachedToday.reset();
  // MinValue is the stamp IsWithinTtl reads as "never stored".
  _storedUtc = engine::DateTime::MinValue();
}

int32_t GuildDiscountModule::Saturate(int64_t amount) {
  return engine::SaturateToInt32(amount);
}

// Both tests are needed: SetCachedToday can put in or take away a state without moving the stamp.
bool GuildDiscountModule::IsCacheFresh() const { return _cachedToday && GuildManager::IsWithinTtl(_storedUtc); }

engine::Task<bool> GuildDiscountModule::EnsureFreshAsync() {
  if (IsCacheFresh()) co_return true;
  engine::Task<bool> refresh = RefreshTodayAsync();
  co_return co_await refresh;
}

void GuildDiscountModule::Store(GuildDiscountTodayResponse today) {
  _cachedToday = std::move(today);
  // State and stamp are both set before the message goes out, so a handler that reads them back
  // sees the new ones.
  _storedUtc = GuildManager::NowUtcOrFallback();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(GuildDiscountTodayChangedMessage{});
}

engine::Task<bool> GuildDiscountModule::RefreshTodayAsync() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  if (server == nullptr) co_return false;
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildDiscountTodayResponse>>> call = server->GetGuildDiscountTodayAsync();
  std::optional<ServerResponse<GuildDiscountTodayResponse>> reply = co_await call;
  // The flag is tested first; it belongs to this coroutine as well, so it can be read after the
  // module is gone. When false is returned the old stamp stays too, and the held state goes on
  // ageing.
  if (!*alive || !reply || reply->hasError || !reply->data) co_return false;
  Store(std::move(*reply->data));
  co_return true;
}

engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> GuildDiscountModule::ParticipateAsync() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  if (server == nullptr) co_return ServerResponse<GuildDiscountParticipateResponse>::MakeError(NOT_READY_MESSAGE);
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> call = server->ParticipateGuildDiscountAsync();
  std::optional<ServerResponse<GuildDiscountParticipateResponse>> reply = co_await call;
  // The summary is copied, not moved, because the whole reply still goes back to the caller. A
  // reply without one changes nothing held here.
  if (*alive && reply && !reply->hasError && reply->data && reply->data->summary) Store(*reply->data->summary);
  co_return reply;
}

engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> GuildDiscountModule::PurchaseAsync() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  if (server == nullptr) co_return ServerResponse<GuildDiscountPurchaseResponse>::MakeError(NOT_READY_MESSAGE);
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> call = server->PurchaseGuildDiscountAsync();
  std::optional<ServerResponse<GuildDiscountPurchaseResponse>> reply = co_await call;
  if (*alive && reply && !reply->hasError && reply->data && reply->data->summary) Store(*reply->data->summary);
  co_return reply;
}

}  // namespace game
