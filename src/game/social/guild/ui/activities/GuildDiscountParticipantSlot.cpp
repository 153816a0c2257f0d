/*
 * Fills one participant row, or hides it when there is no record, and gives the nickname the
 * player's own pass colour if the ids match.
 */
#include "game/social/guild/ui/activities/GuildDiscountParticipantSlot.h"

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildDiscountParticipantSlot::Bind(const std::optional<GuildDiscountParticipantDoc>& participant,
                                        const std::string& myGamerId) {
  if (!participant) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (engine::Text* nick = _nickText.Get()) {
    GuildUtils::SetPlainText(nick, participant->nick_name);
    int32_t passType = 0;
    // The empty check keeps a record without an id from matching a player whose own id is empty
    // too; other members keep pass type 0.
    if (!participant->gamerId.empty() && participant->gamerId == myGamerId) {
      if (const MembershipManager* membership = FindManagerQuietly<MembershipManager>()) passType = membership->GetAppliedPassType();
    }
    TextUtility::ApplyNicknameColor(nick, passType);
  }
  GuildUtils::SetText(_discountText.Get(), engine::Format("{0:N0}", participant->discount_added));
}

}  // namespace game
