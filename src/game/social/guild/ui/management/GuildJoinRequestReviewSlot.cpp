/*
 * Shows one join request as a row and routes its three buttons. Bind stores copies of the request
 * and both callbacks, and the button handlers read those members at click time. Disabling the row
 * unbinds the buttons, so a row that was switched off needs a new Bind before it reacts again.
 */
#include "game/social/guild/ui/management/GuildJoinRequestReviewSlot.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/records/RankingRecords.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildJoinRequestReviewSlot::Bind(const std::optional<GuildJoinRequest>& request, Decision onAccept, Decision onReject) {
  _request = request;
  _onAccept = std::move(onAccept);
  _onReject = std::move(onReject);
  if (!_request) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetPlainText(_nickText.Get(), _request->NickName);
  // Index 0 is a real picture; only a negative index hides the image. The border follows the same
  // rule.
  if (engine::Image* icon = _profileIconImage.Get()) icon->gameObject()->SetActive(_request->ProfileIcon >= 0);
  if (engine::Image* border = _profileBorderImage.Get()) border->gameObject()->SetActive(_request->ProfileBorder >= 0);
  GuildUtils::BindButton(_detailButton.Get(), [this] { OnDetailClicked(); });
  GuildUtils::BindButton(_acceptButton.Get(), [this] {
    // The callback receives its own copy, so the argument stays valid even if the decision rebinds
    // this row and replaces _request.
    if (_request && _onAccept) _onAccept(GuildJoinRequest(*_request));
  });
  GuildUtils::BindButton(_rejectButton.Get(), [this] {
    if (_request && _onReject) _onReject(GuildJoinRequest(*_request));
  });
}

void GuildJoinRequestReviewSlot::OnDetailClicked() {
  if (!_request) return;
  GuildUtils::ShowPlayerDetail(GuildUtils::PlayerDetailEntry(_request->GamerId, _request->NickName, _request->ProfileBorder,
                                                             _request->ProfileIcon, _request->Level, _request->CombatPower));
}

void GuildJoinRequestReviewSlot::OnDisable() {
  GuildUtils::UnbindButton(_detailButton.Get());
  GuildUtils::UnbindButton(_acceptButton.Get());
  GuildUtils::UnbindButton(_rejectButton.Get());
}

}  // namespace game
