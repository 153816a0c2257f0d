/*
 * Shows one tier and reports taps on it. Bind stores the tier and callback and wires the button,
 * then hands over to SetState, which can be called alone later as experience or the claim changes.
 */
#include "game/social/guild/ui/activities/GuildQuestProgressNode.h"

#include <string>
#include <utility>

#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/reddot/GuildRedDotKeys.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void GuildQuestProgressNode::Bind(std::shared_ptr<const ClanQuestProgressDataData> tier, int32_t exp, bool claimed,
                                  bool special, std::function<void(GuildQuestProgressNode*)> onClick) {
  _so = std::move(tier);
  _onClick = std::move(onClick);
  _isSpecial = special;
  // Without a tier the node hides itself, and SetState then does nothing.
  if (!_so) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetText(_requiredExpText.Get(), std::to_string(_so->requiredTickets));
  GuildUtils::SetInteractable(_clickButton.Get(), true);
  GuildUtils::BindButton(_clickButton.Get(), [this] {
    if (_onClick) _onClick(this);
  });
  if (RedDotComponent* dot = _clickRedDot.Get()) dot->SetNodeID(GuildRedDotKeys::MissionProgress(_so->index));
  SetState(exp, claimed);
}

void GuildQuestProgressNode::SetState(int32_t exp, bool claimed) {
  if (!_so) return;
  _isClaimed = claimed;
  // Reaching the exact requirement counts: 50 of 50 is reached, 49 is not.
  _isReached = exp >= _so->requiredTickets;
  if (engine::Image* box = _boxImage.Get()) {
    const auto& sprite = _isSpecial ? (claimed ? _specialOpenedSprite : _specialClosedSprite)
                                    : (claimed ? _normalOpenedSprite : _normalClosedSprite);
    // A missing sprite leaves the current picture in place.
    if (sprite) box->SetSprite(sprite);
  }
  GuildUtils::SetShown(_claimableVfx.Get(), _isReached && !_isClaimed);
}

// The tap handler is dropped here, so a node enabled again needs another Bind to respond.
void GuildQuestProgressNode::OnDisable() { GuildUtils::UnbindButton(_clickButton.Get()); }

}  // namespace game
