/*
 * Fills one member row, which can be bound again to another member at any time. Bind stores the
 * member and the click handler, sets the texts and asks for the two pictures, which come at once
 * from a catalogue entry or later from an asynchronous load. _bindToken ties the two together:
 * Bind raises it, a load carries the value it started with, and a result whose value no longer
 * matches is dropped.
 */
#include "game/social/guild/ui/GuildMemberSlot.h"

#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/profile/ProfileCatalogue.h"

namespace game {

// The minimum date-time stands for no known activity and reads as offline. The threshold is
// inclusive, and a time ahead of nowUtc gives a negative difference, which counts as online.
bool GuildMemberSlot::IsOnline(engine::DateTime lastActiveAt, engine::DateTime nowUtc) {
  if (lastActiveAt.Ticks() == engine::DateTime::MinValue().Ticks()) return false;
  return (nowUtc - lastActiveAt).TotalMinutes() <= OnlineThresholdMinutes;
}

// Without an anchor of its own the slot offers the profile border's rectangle, and null when that
// is missing too.
engine::RectTransform* GuildMemberSlot::PanelAnchor() const {
  if (engine::RectTransform* anchor = _panelAnchor.Get()) return anchor;
  if (engine::Image* border = _profileBorderImage.Get()) return border->GetComponent<engine::RectTransform>();
  return nullptr;
}

void GuildMemberSlot::Bind(const std::optional<GuildMember>& member, const std::string& myGamerId,
                           std::function<void(GuildMemberSlot*)> onClicked) {
  _member = member;
  _onClicked = std::move(onClicked);
  // Raised before the picture loads below, which copy it, and for an empty member as well, so that
  // a load still running for the previous member cannot finish into this row.
  ++_bindToken;
  if (!_member) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  LoadProfilePicture(_profileIconImage, _member->ProfileIcon, true);
  LoadProfilePicture(_profileBorderImage, _member->ProfileBorder, false);
  // An empty own id matches nobody; without that test a member with an empty id would be marked as
  // the player.
  const bool mine = !myGamerId.empty() && myGamerId == _member->GamerId;
  if (engine::Image* background = _backgroundImage.Get()) {
    const auto& sprite = mine ? _mySelfBackgroundSprite : _normalBackgroundSprite;
    if (sprite) background->SetSprite(sprite);
  }
  GuildUtils::SetShown(_leaderIcon.Get(), _member->Rank == EGuildMemberRank::LEADER);
  if (engine::Text* nick = _nickText.Get()) {
    GuildUtils::SetPlainText(nick, _member->NickName);
    nick->SetColor(engine::Color::White());
  }
  GuildUtils::SetText(_levelText.Get(), std::to_string(_member->Level));
  GuildUtils::SetText(_combatPowerText.Get(), GuildUtils::FormatCombatPower(_member->CombatPower));
  GuildUtils::SetText(_lastActiveText.Get(), GuildUtils::FormatRelativeTimeFromUtc(_member->LastActiveAt, LastActiveMaxDays));
  // Has to come after the relative time is set, because for an online member it replaces that
  // text.
  ApplyOnlineStatus(_member->LastActiveAt);
  // The handler reads the slot's fields when pressed, so it reports the member bound at that
  // moment.
  GuildUtils::BindButton(_slotButton.Get(), [this] {
    if (_member && _onClicked) _onClicked(this);
  });
}

void GuildMemberSlot::ApplyOnlineStatus(engine::DateTime lastActiveAt) {
  engine::Image* status = _onlineStatusImage.Get();
  if (status == nullptr) return;
  const bool online = IsOnline(lastActiveAt, GuildUtils::NowUtc());
  const auto& sprite = online ? _onlineSprite : _offlineSprite;
  if (sprite) status->SetSprite(sprite);
  if (online) GuildUtils::SetText(_lastActiveText.Get(), GuildUtils::Loc(isAvticeLocalKey));
}

void GuildMemberSlot::LoadProfilePicture(engine::Ref<engine::Image> image, int32_t index, bool icon) {
  if (!image) return;
  const int32_t token = _bindToken;
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  const ProfileCatalogueEntry* entry = nullptr;
  if (icon) {
    if (const auto* catalogue = unlocks->GetProfileIconData()) entry = catalogue->GetIconByIndex(index);
  } else if (const auto* catalogue = unlocks->GetProfileFrameData()) {
    entry = catalogue->GetFrameByIndex(index);
  }
  if (entry == nullptr) return;
  if (entry->sprite) {
    image->SetSprite(entry->sprite);
    return;
  }
  if (!entry->path.empty()) LoadSpriteAsync(image, entry->path, token).Forget();
}

// The image reference and the path are taken by value because the coroutine outlives the call that
// started it.
engine::Task<> GuildMemberSlot::LoadSpriteAsync(engine::Ref<engine::Image> image, std::string path, int32_t token) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) co_return;
  std::shared_ptr<const engine::Sprite> sprite;
  try {
    sprite = co_await resources->LoadResourceAsync<engine::Sprite>(path);
  } catch (...) {
    RLog::LogException(std::current_exception());
    co_return;
  }
  // During the wait the slot may have been destroyed or bound again, say token 3 against a
  // _bindToken of 4, or the load may have given nothing. The image is then left alone.
  if (IsDestroyed() || token != _bindToken || !sprite) co_return;
  if (engine::Image* target = image.Get()) target->SetSprite(std::move(sprite));
}

// The button's handler captures this slot, so it must not outlast it.
void GuildMemberSlot::OnDestroy() { GuildUtils::UnbindButton(_slotButton.Get()); }

}  // namespace game
