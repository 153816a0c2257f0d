/*
 * Drives the personnel office view from the guild's rental module, which holds the cached listing
 * and the chosen lender, so this class keeps neither. Entry and reroll run as detached tasks: they
 * load through the module, then draw from its cache. A tap on a candidate changes the module's
 * selection at once. The view is held by a reference that may go empty while a load is awaited, so
 * it is looked up again after every wait.
 */
#include "game/social/guild/ui/management/GuildPersonnelOfficePresenter.h"

#include <exception>
#include <vector>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildRentalModule.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

GuildPersonnelOfficePresenter::GuildPersonnelOfficePresenter(GuildPersonnelOfficeUI* view) : _view(view) {}

void GuildPersonnelOfficePresenter::RefreshOnEnter() {
  // The shared pointer is a parameter, not a capture: a coroutine keeps its parameters in its own
  // frame, while captures would die with this local lambda. Calling shared_from_this needs the
  // presenter to be owned by a shared pointer already.
  auto run = [](std::shared_ptr<GuildPersonnelOfficePresenter> self) -> engine::Task<> { co_await self->RefreshOnEnterAsync(); };
  run(shared_from_this()).Forget();
}

void GuildPersonnelOfficePresenter::Reroll() {
  auto run = [](std::shared_ptr<GuildPersonnelOfficePresenter> self) -> engine::Task<> { co_await self->RerollAsync(); };
  run(shared_from_this()).Forget();
}

// For flows the player started: a missing guild manager or rental module gives a toast and null,
// so callers only have to return.
GuildRentalModule* GuildPersonnelOfficePresenter::ResolveRental() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildRentalModule* rental = guild != nullptr ? guild->Rental() : nullptr;
  if (rental == nullptr) GuildUtils::Toast(NotInGuildKey);
  return rental;
}

// Joins the counts and each candidate's fields in listing order. One rental of three with one
// candidate gives "1/3;id|name|500|120|4|2|0;". The same candidates in another order give a
// different text. No listing gives an empty text, while a listing without candidates still gives
// its counts, such as "0/3;".
std::string GuildPersonnelOfficePresenter::BuildListingSignature(
    const std::optional<GuildRentalListCandidatesResponse>& listing) {
  if (!listing) return {};
  std::string text = std::to_string(listing->rental_count) + "/" + std::to_string(listing->rental_limit) + ";";
  if (!listing->candidates) return text;
  for (const GuildRentalCandidateDoc& c : *listing->candidates) {
    text += c.gamerId + "|" + c.nick_name + "|" + std::to_string(c.combat_power) + "|" +
            std::to_string(c.minion_combat_power) + "|" + std::to_string(c.profile_icon) + "|" +
            std::to_string(c.profile_border) + "|" + (c.already_rented ? "1" : "0") + ";";
  }
  return text;
}

// Draws the cache as it stands and stays silent when the view or module is gone, since it also
// ends background work.
void GuildPersonnelOfficePresenter::RenderAll() {
  GuildPersonnelOfficeUI* view = _view.Get();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildRentalModule* rental = guild != nullptr ? guild->Rental() : nullptr;
  if (view == nullptr || rental == nullptr) return;
  const std::optional<GuildRentalListCandidatesResponse>& listing = rental->CachedListing();
  view->RenderCandidates(listing ? listing->candidates : std::nullopt, rental->SelectedLenderGamerId());
  view->RenderRentalCount(rental->RentalCount(), rental->RentalLimit());
}

engine::Task<> GuildPersonnelOfficePresenter::RefreshOnEnterAsync() {
  GuildRentalModule* rental = ResolveRental();
  if (rental == nullptr) co_return;
  if (rental->IsCacheFresh()) {
    RenderAll();
    auto revalidate = [](std::shared_ptr<GuildPersonnelOfficePresenter> self) -> engine::Task<> {
      co_await self->BackgroundRevalidateAsync();
    };
    revalidate(shared_from_this()).Forget();
    co_return;
  }
  if (GuildPersonnelOfficeUI* view = _view.Get()) view->SetLoadingVisible(true);
  bool loaded = false;
  // The failure is kept until the loading indicator is hidden, then thrown on; otherwise an
  // exception would leave the indicator showing.
  std::exception_ptr failure;
  try {
    engine::Task<bool> load = rental->EnsureFreshAsync();
    loaded = co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  if (GuildPersonnelOfficeUI* view = _view.Get()) view->SetLoadingVisible(false);
  if (failure) std::rethrow_exception(failure);
  // A view that went away during the load gets neither a drawing nor a toast.
  if (!_view) co_return;
  if (loaded) {
    RenderAll();
  } else {
    GuildUtils::Toast(LoadFailedKey);
    if (GuildPersonnelOfficeUI* view = _view.Get()) view->RenderLoadFailed(LocalizationManager::GetLocalizedText(LoadFailedKey));
  }
}

engine::Task<> GuildPersonnelOfficePresenter::BackgroundRevalidateAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildRentalModule* rental = guild != nullptr ? guild->Rental() : nullptr;
  if (rental == nullptr) co_return;
  // The signature is built before the refresh because it is a copy of the old state; afterwards
  // the cache may hold the new listing.
  const std::string before = BuildListingSignature(rental->CachedListing());
  engine::Task<bool> load = rental->RefreshCandidatesAsync();
  const bool loaded = co_await load;
  // The guild may have been left during the wait, so the module is looked up afresh rather than
  // used through the old pointer.
  guild = FindManagerQuietly<GuildManager>();
  rental = guild != nullptr ? guild->Rental() : nullptr;
  // A failed refresh ends quietly here, as the earlier cached rows are already on screen.
  if (!loaded || !_view || rental == nullptr || rental->HasSelectedLender()) co_return;
  if (BuildListingSignature(rental->CachedListing()) != before) RenderAll();
}

engine::Task<> GuildPersonnelOfficePresenter::RerollAsync() {
  GuildRentalModule* rental = ResolveRental();
  if (rental == nullptr) co_return;
  // Collects the ids now on show, skipping empty ones, to pass along with the refresh request.
  std::vector<std::string> shown;
  if (rental->CachedListing() && rental->CachedListing()->candidates) {
    for (const GuildRentalCandidateDoc& c : *rental->CachedListing()->candidates)
      if (!c.gamerId.empty()) shown.push_back(c.gamerId);
  }
  if (GuildPersonnelOfficeUI* view = _view.Get()) view->SetLoadingVisible(true);
  bool loaded = false;
  std::exception_ptr failure;
  try {
    engine::Task<bool> load = rental->RefreshCandidatesAsync(std::move(shown));
    loaded = co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  if (GuildPersonnelOfficeUI* view = _view.Get()) view->SetLoadingVisible(false);
  if (failure) std::rethrow_exception(failure);
  if (!_view) co_return;
  if (!loaded) {
    GuildUtils::Toast(RerollFailedKey);
    co_return;
  }
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // The choice is dropped before drawing, because RenderAll reads the selected id from the module.
  // A failed reroll returns earlier and leaves both rows and choice alone.
  if (GuildRentalModule* now = guild != nullptr ? guild->Rental() : nullptr) now->ClearSelection();
  RenderAll();
}

void GuildPersonnelOfficePresenter::OnCandidateSelected(const std::optional<GuildRentalCandidateDoc>& candidate) {
  if (!candidate) return;
  GuildRentalModule* rental = ResolveRental();
  if (rental == nullptr) return;
  // Tested before the limit, so the chosen lender can be dropped even when CanRent is false.
  if (candidate->gamerId == rental->SelectedLenderGamerId()) {
    rental->ClearSelection();
  } else if (rental->CanRent()) {
    rental->SelectLender(candidate);
  } else {
    GuildUtils::Toast(RentLimitReachedKey);
    // Nothing changed, so the highlight needs no redraw.
    return;
  }
  if (GuildPersonnelOfficeUI* view = _view.Get()) view->RenderSelection(rental->SelectedLenderGamerId());
}

}  // namespace game
