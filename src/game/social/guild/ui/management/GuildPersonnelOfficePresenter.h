#pragma once
// The logic of the personnel office: loading the rental listing on entry (drawn at once from a
// fresh cache, then quietly checked again and redrawn only when it changed and no lender is
// chosen), rerolling for other candidates, and choosing or dropping a lender within today's
// rentals. The choice lives in the guild's rental module until the next stage uses it.

#include <memory>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class GuildPersonnelOfficeUI;
class GuildRentalModule;

// Held in a shared pointer: a flow that runs on keeps its presenter alive after the view let go.
class GuildPersonnelOfficePresenter : public std::enable_shared_from_this<GuildPersonnelOfficePresenter> {
 public:
  static constexpr float ToastDuration = 0.1f;
  static constexpr const char* RerollFailedKey = "guild_rental_reroll_failed";
  static constexpr const char* LoadFailedKey = "guild_rental_load_failed";
  static constexpr const char* RentLimitReachedKey = "GUILD_RENTAL_LIMIT_EXCEEDED";
  static constexpr const char* NotInGuildKey = "guild_rental_not_in_guild";

  explicit GuildPersonnelOfficePresenter(GuildPersonnelOfficeUI* view);

  engine::Task<> RefreshOnEnterAsync();
  engine::Task<> RerollAsync();
  void OnCandidateSelected(const std::optional<GuildRentalCandidateDoc>& candidate);
  void RefreshOnEnter();
  void Reroll();

  // The text that tells whether a fresh listing differs from the shown one.
  static std::string BuildListingSignature(const std::optional<GuildRentalListCandidatesResponse>& listing);

 private:
  static GuildRentalModule* ResolveRental();
  engine::Task<> BackgroundRevalidateAsync();
  void RenderAll();

  engine::Ref<GuildPersonnelOfficeUI> _view;
};

}  // namespace game
