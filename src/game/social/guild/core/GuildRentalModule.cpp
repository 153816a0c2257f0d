/*
 * Runs the player's side of guild minion rental against ServerManager and keeps the last candidate
 * listing together with the time it was stored. EnsureFreshAsync answers from that listing while
 * it is within the TTL, and otherwise goes through RefreshCandidatesAsync to StoreListing. The
 * picked lender is separate state that neither a refresh nor a confirmation changes here. After an
 * await, members are touched only when the copied _alive flag still reads true.
 */
#include "game/social/guild/core/GuildRentalModule.h"

#include <utility>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildManager.h"

namespace game {

namespace {

ServerManager* RentalFacade() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  return server;
}

}  // namespace

// A coroutine waiting for a reply holds its own shared_ptr to this flag, so it can still read
// false after the module is gone.
GuildRentalModule::~GuildRentalModule() {
  *_alive = false;
  // Another module may have been bound in the meantime, and its binding must stay.
  if (IGuildRentalModule::Current() == this) IGuildRentalModule::Bind(nullptr);
}

void GuildRentalModule::Cleanup() {
  _cachedListing.reset();
  _storedUtc = engine::DateTime::MinValue();
  ClearSelection();
}

void GuildRentalModule::SelectLender(const std::optional<GuildRentalCandidateDoc>& candidate) {
  if (!candidate || candidate->gamerId.empty()) return;
  _selectedCandidate = candidate;
  _selectedLenderGamerId = candidate->gamerId;
}

void GuildRentalModule::ClearSelection() {
  _selectedCandidate.reset();
  _selectedLenderGamerId.reset();
}

bool GuildRentalModule::IsCacheFresh() const { return _cachedListing && GuildManager::IsWithinTtl(_storedUtc); }

engine::Task<bool> GuildRentalModule::EnsureFreshAsync() {
  if (IsCacheFresh()) co_return true;
  engine::Task<bool> refresh = RefreshCandidatesAsync();
  co_return co_await refresh;
}

void GuildRentalModule::StoreListing(GuildRentalListCandidatesResponse listing) {
  _cachedListing = std::move(listing);
  _storedUtc = GuildManager::NowUtcOrFallback();
}

// A list loaded with exclusions replaces the one shared cache and restarts its TTL, just as a full
// list does.
engine::Task<bool> GuildRentalModule::RefreshCandidatesAsync(std::vector<std::string> excludeGamerIds) {
  ServerManager* server = RentalFacade();
  if (server == nullptr) co_return false;
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildRentalListCandidatesResponse>>> call =
      server->ListGuildRentalCandidatesAsync(std::move(excludeGamerIds));
  std::optional<ServerResponse<GuildRentalListCandidatesResponse>> reply = co_await call;
  // The flag is tested before any member is used; on a failed reply the old listing and its time
  // stay as they were.
  if (!*alive || !reply || reply->hasError || !reply->data) co_return false;
  StoreListing(std::move(*reply->data));
  co_return true;
}

engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> GuildRentalModule::ConfirmAsync(
    std::string lenderGamerId) {
  ServerManager* server = RentalFacade();
  if (server == nullptr) co_return ServerResponse<GuildRentalConfirmResponse>::MakeError(NOT_READY_MESSAGE);
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> call =
      server->ConfirmGuildRentalAsync(std::move(lenderGamerId));
  std::optional<ServerResponse<GuildRentalConfirmResponse>> reply = co_await call;
  if (*alive && reply && !reply->hasError && reply->data) {
    // Detached, so the caller gets the confirmation without waiting for the reload.
    RefreshCandidatesAsync().Forget();
    if (GuildManager* guild = FindManagerQuietly<GuildManager>())
      guild->ApplyGuildDocFromResponse(reply->data->guild ? &*reply->data->guild : nullptr, reply->data->leveledUp);
  }
  co_return reply;
}

engine::Task<bool> GuildRentalModule::SyncMyMinionInfoAsync(bool hasMinion, int64_t minionCombatPower,
                                                             std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions) {
  ServerManager* server = RentalFacade();
  if (server == nullptr) co_return false;
  engine::Task<std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>>> call =
      server->SetMyGuildMinionInfoAsync(hasMinion, minionCombatPower, std::move(minions));
  std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>> reply = co_await call;
  // No alive check is needed, as this static method uses no members.
  co_return reply && !reply->hasError;
}

}  // namespace game
