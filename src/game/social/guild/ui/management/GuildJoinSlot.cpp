/*
 * Shows one guild as a list row whose single action button either applies or cancels. Bind copies
 * the entry and callbacks and takes the starting state from the entry; SetRequested later flips
 * only that state and the button's look. A click passes the row itself to the callback, so the
 * receiver can call SetRequested on it.
 */
#include "game/social/guild/ui/management/GuildJoinSlot.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildJoinSlot::Bind(const std::optional<GuildListEntry>& entry, RowAction onJoinClicked, RowAction onCancelClicked,
                         DetailAction onShowDetail) {
  _entry = entry;
  _onJoinClicked = std::move(onJoinClicked);
  _onCancelClicked = std::move(onCancelClicked);
  _onShowDetail = std::move(onShowDetail);
  if (!_entry) {
    // An empty row must not keep the previous guild's pending state, since IsRequested still
    // answers while hidden.
    _isRequested = false;
    gameObject()->SetActive(false);
    return;
  }
  _isRequested = _entry->HasPendingJoinRequest;
  gameObject()->SetActive(true);
  GuildUtils::BindFlag(_entry->IconIndex, _flagImage.Get());
  GuildUtils::SetPlainText(_nameText.Get(), _entry->Name);
  GuildUtils::SetText(_levelText.Get(), engine::Format("Lv.{0}", _entry->Level));
  GuildUtils::SetPlainText(_leaderNickText.Get(), _entry->LeaderNick);
  GuildUtils::SetText(_memberCountText.Get(), engine::Format("{0}/{1}", _entry->MemberCount, _entry->MaxMemberCount));
  GuildUtils::BindButton(_actionButton.Get(), [this] { OnActionClicked(); });
  GuildUtils::BindButton(_showDetailButton.Get(), [this] { OnShowDetailClicked(); });
  ApplyActionVisual();
}

void GuildJoinSlot::SetRequested(bool requested) {
  _isRequested = requested;
  ApplyActionVisual();
}

void GuildJoinSlot::ApplyActionVisual() {
  if (engine::Image* image = _actionButtonImage.Get()) {
    const auto& sprite = _isRequested ? _cancelSprite : _applySprite;
    // With no sprite loaded the button keeps its current face; the label below still changes.
    if (sprite) image->SetSprite(sprite);
  }
  GuildUtils::SetText(_actionButtonText.Get(), GuildUtils::Loc(_isRequested ? "clan_common_cancel_apply" : "clan_common_apply"));
}

void GuildJoinSlot::OnActionClicked() {
  if (!_entry) return;
  // Copied first because a callback may rebind this row and replace _entry while the argument is
  // in use.
  const GuildListEntry entry = *_entry;
  if (_isRequested) {
    if (_onCancelClicked) _onCancelClicked(this, entry);
  } else if (_onJoinClicked) {
    _onJoinClicked(this, entry);
  }
}

void GuildJoinSlot::OnShowDetailClicked() {
  if (_entry && _onShowDetail) _onShowDetail(*_entry);
}

void GuildJoinSlot::OnDisable() {
  GuildUtils::UnbindButton(_actionButton.Get());
  GuildUtils::UnbindButton(_showDetailButton.Get());
}

}  // namespace game
