#pragma once
// The guild minion rental: the server's candidate listing with today's count and limit (fresh
// for GuildManager::CacheTtl), the lender picked for the next battle, the confirmation of a
// rental (which reloads the listing in the background when it succeeds) and the upload of the
// player's own loadout. The server checks the limit, the lender and the guild; the module passes
// the listing on as received. Bound as the battle's rental module while the guild manager lives.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/social/guild/core/GuildRentalRecords.h"

namespace game {

class GuildRentalModule : public IGuildRentalModule {
 public:
  static constexpr int32_t DefaultDailyLimit = 3;
  static constexpr const char* NOT_READY_MESSAGE = "ServerManager not ready";

  ~GuildRentalModule() override;

  void Initialize() {}
  void Cleanup();

  const std::optional<GuildRentalListCandidatesResponse>& CachedListing() const { return _cachedListing; }
  int32_t RentalCount() const { return _cachedListing ? _cachedListing->rental_count : 0; }
  int32_t RentalLimit() const { return _cachedListing ? _cachedListing->rental_limit : DefaultDailyLimit; }
  int32_t RentalRemaining() const { return std::max(0, RentalLimit() - RentalCount()); }
  bool CanRent() const { return RentalRemaining() > 0; }

  std::optional<GuildRentalCandidateDoc> SelectedCandidate() const override { return _selectedCandidate; }
  std::string SelectedLenderGamerId() const override { return _selectedLenderGamerId.value_or(std::string()); }
  bool HasSelectedLender() const override { return _selectedLenderGamerId && !_selectedLenderGamerId->empty(); }
  void SelectLender(const std::optional<GuildRentalCandidateDoc>& candidate);
  void ClearSelection() override;

  bool IsCacheFresh() const;
  engine::Task<bool> EnsureFreshAsync();
  engine::Task<bool> RefreshCandidatesAsync(std::vector<std::string> excludeGamerIds = {});
  engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ConfirmAsync(std::string lenderGamerId) override;
  static engine::Task<bool> SyncMyMinionInfoAsync(bool hasMinion, int64_t minionCombatPower,
                                                  std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions);

  // A listing stored as a successful load stores it.
  void StoreListing(GuildRentalListCandidatesResponse listing);

 private:
  std::optional<GuildRentalListCandidatesResponse> _cachedListing;
  engine::DateTime _storedUtc = engine::DateTime::MinValue();
  std::optional<GuildRentalCandidateDoc> _selectedCandidate;
  std::optional<std::string> _selectedLenderGamerId;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
