/*
 * Fills one row of the member list and keeps it correct when the row is reused for another member.
 * Bind stores the member and the click callback, advances the bind token, starts the picture loads
 * and writes the texts, leaving the online mark to ApplyOnlineStatus. The token ties each picture
 * load to the Bind that started it, so a late one cannot land on the next member's row.
 */
#include "game/social/guild/ui/hall/GuildMemberSlot.h"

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

// The minimum date is never online. Otherwise exactly 5.0 minutes still counts and 5.1 does not; a
// time slightly ahead of nowUtc gives a negative span and counts as online.
bool GuildMemberSlot::IsOnline(engine::DateTime lastActiveAt, engine::DateTime nowUtc) {
  if (lastActiveAt.Ticks() == engine::DateTime::MinValue().Ticks()) return false;
  return (nowUtc - lastActiveAt).TotalMinutes() <= OnlineThresholdMinutes;
}

// Falls back to the profile frame when no anchor is set; callers must expect null when neither
// exists.
engine::RectTransform* GuildMemberSlot::PanelAnchor() const {
  if (engine::RectTransform* anchor = _panelAnchor.Get()) return anchor;
  if (engine::Image* border = _profileBorderImage.Get()) return border->GetComponent<engine::RectTransform>();
  return nullptr;
}

void GuildMemberSlot::Bind(const std::optional<GuildMember>& member, const std::string& myGamerId,
                           std::function<void(GuildMemberSlot*)> onClicked) {
  _member = member;
  _onClicked = std::move(onClicked);
  // Advanced before the empty check, so clearing a row also invalidates its pending pictures, and
  // before LoadProfilePicture, which captures the new value.
  ++_bindToken;
  if (!_member) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  LoadProfilePicture(_profileIconImage, _member->ProfileIcon, true);
  LoadProfilePicture(_profileBorderImage, _member->ProfileBorder, false);
  // An empty own id matches nobody, not even a member whose GamerId is empty too.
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
  // Must follow the last-activity text above, because for an online member it replaces that
  // relative time with the active label.
  ApplyOnlineStatus(_member->LastActiveAt);
  // The callback is read at click time. A cleared row keeps this handler, but its empty _member
  // makes a click do nothing.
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
  // Without its pictures the mark still reads: a green light online, a grey one away.
  else status->SetColor(online ? engine::Color{0.30f, 0.85f, 0.40f, 1.0f} : engine::Color{0.45f, 0.48f, 0.55f, 1.0f});
  if (online) GuildUtils::SetText(_lastActiveText.Get(), GuildUtils::Loc(isAvticeLocalKey));
}

// The predicate tells the loader whether the picture is still wanted. For example, a load started
// at token 4 is refused once the row has been bound again and holds 5, or once the row is gone.
void GuildMemberSlot::LoadProfilePicture(engine::Ref<engine::Image> image, int32_t index, bool icon) {
  engine::Ref<GuildMemberSlot> self(this);
  const int32_t token = _bindToken;
  GuildUtils::LoadProfilePicture(image.Get(), index, icon, [self, token] {
    GuildMemberSlot* live = self.Get();
    return live != nullptr && live->_bindToken == token;
  });
}

void GuildMemberSlot::OnDestroy() { GuildUtils::UnbindButton(_slotButton.Get()); }

}  // namespace game
