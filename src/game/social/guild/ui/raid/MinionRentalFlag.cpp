/*
 * Draws the flag from the rental module's current selection, asked for anew at each Refresh.
 * Without a selection it applies the fixed "available" text and sprites; with one it writes the
 * nickname first and then looks up the two pictures by index in the profile catalogues held by the
 * unlock manager.
 */
#include "game/social/guild/ui/raid/MinionRentalFlag.h"

#include <optional>
#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/guild/core/GuildRentalRecords.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/profile/ProfileCatalogue.h"

namespace game {

namespace {

// The catalogue entry's picture, else the one at its path; nothing when the entry is unknown.
std::shared_ptr<const engine::Sprite> RentalFlagPicture(const ProfileCatalogueEntry* entry) {
  // The sprite held by the entry wins, and its path is loaded only when there is none. An entry
  // with neither gives null, which RentalFlagSetPicture ignores.
  if (entry == nullptr) return nullptr;
  if (entry->sprite) return entry->sprite;
  return entry->path.empty() ? nullptr : ResourceUtility::LoadSprite(entry->path);
}

void RentalFlagSetPicture(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite) {
  if (image != nullptr && sprite) image->SetSprite(sprite);
}

}  // namespace

void MinionRentalFlag::Refresh() {
  IGuildRentalModule* rental = IGuildRentalModule::Current();
  // A missing module becomes an empty candidate, so both cases share the branch below.
  const std::optional<GuildRentalCandidateDoc> candidate =
      rental != nullptr ? rental->SelectedCandidate() : std::optional<GuildRentalCandidateDoc>{};
  if (!candidate) {
    if (engine::Text* label = _label.Get())
      label->SetText(LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, AvailableLocKey));
    // These sprites are assigned without the null test of RentalFlagSetPicture, so the pictures of
    // an earlier lender are replaced even when a field is unset.
    if (engine::Image* icon = _profileIcon.Get()) icon->SetSprite(_availableIconSprite);
    if (engine::Image* border = _profileBorder.Get()) border->SetSprite(_availableBorderSprite);
    return;
  }
  // A nickname is the player's own text: shown as typed.
  GuildUtils::SetPlainText(_label.Get(), candidate->nick_name);
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // The nickname is already set here, so a missing unlock manager costs just the pictures.
  if (unlocks == nullptr) return;
  if (const auto* icons = unlocks->GetProfileIconData())
    RentalFlagSetPicture(_profileIcon.Get(), RentalFlagPicture(icons->GetIconByIndex(candidate->profile_icon)));
  if (const auto* frames = unlocks->GetProfileFrameData())
    RentalFlagSetPicture(_profileBorder.Get(), RentalFlagPicture(frames->GetFrameByIndex(candidate->profile_border)));
}

}  // namespace game
