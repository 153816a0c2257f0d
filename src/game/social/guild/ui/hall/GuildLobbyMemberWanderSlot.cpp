/*
 * Draws one lobby figure from the position and velocity it is handed; it decides no movement
 * itself. Bind sets who the figure is, and Apply then places it, picks walk or idle and turns it.
 * The current animation and facing are remembered, so repeated calls change only what differs.
 */
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderSlot.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

int32_t GuildLobbyMemberWanderSlot::IdleStateHash() {
  static const int32_t hash = engine::Animator::StringToHash(IdleState);
  return hash;
}

int32_t GuildLobbyMemberWanderSlot::WalkStateHash() {
  static const int32_t hash = engine::Animator::StringToHash(WalkState);
  return hash;
}

void GuildLobbyMemberWanderSlot::Awake() {
  // References set in the template win; these are fallbacks.
  if (!_characterRoot) _characterRoot.Reset(GetComponent<engine::RectTransform>());
  if (!_animator) _animator.Reset(GetComponentInChildren<engine::Animator>(true));
}

engine::RectTransform* GuildLobbyMemberWanderSlot::Rect() const { return GetComponent<engine::RectTransform>(); }

void GuildLobbyMemberWanderSlot::Bind(const GuildMember& member, bool isMyself) {
  _member = member;
  _isMyself = isMyself;
  if (engine::Text* label = _nicknameText.Get()) {
    GuildUtils::SetPlainText(label, member.NickName);
    label->SetColor(isMyself ? _myselfColor : _otherMemberColor);
  }
  // A load that lands after the figure was bound to someone else is dropped.
  engine::Ref<GuildLobbyMemberWanderSlot> self(this);
  const int32_t token = ++_bindToken;
  GuildUtils::LoadProfilePicture(_portraitImage.Get(), member.ProfileIcon, true,
                                 [self, token] { return self && self.Get()->_bindToken == token; });
  PlayState(IdleStateHash());
}

void GuildLobbyMemberWanderSlot::Apply(engine::Vector2 position, engine::Vector2 velocity) {
  if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPosition(position);
  // Squared speed is compared with the squared threshold, which avoids a square root: 0.01 is 0.1
  // times 0.1.
  if (velocity.x * velocity.x + velocity.y * velocity.y > WalkSpeedThresholdSqr) {
    PlayState(WalkStateHash());
    const bool movingLeft = velocity.x < 0.0f;
    // Art that faces left is mirrored when velocity.x is 3 and left alone when it is -3. A purely
    // vertical walk counts as moving right.
    SetFlipped(_defaultFacingLeft != movingLeft);
  } else {
    PlayState(IdleStateHash());
  }
}

void GuildLobbyMemberWanderSlot::SetFlipped(bool flipped) {
  if (flipped == _isFlipped) return;
  _isFlipped = flipped;
  engine::RectTransform* root = _characterRoot.Get();
  if (root == nullptr) return;
  engine::Vector2 scale = root->localScale();
  // Taking the absolute value first keeps the root's own size and makes the result independent of
  // its present sign.
  scale.x = flipped ? -std::fabs(scale.x) : std::fabs(scale.x);
  root->SetLocalScale(scale);
}

void GuildLobbyMemberWanderSlot::PlayState(int32_t stateHash) {
  engine::Animator* animator = _animator.Get();
  // Apply asks for a state on every step; without this check the animation would restart at its
  // first frame each time.
  if (animator == nullptr || stateHash == _currentStateHash) return;
  animator->Play(stateHash, 0, 0.0f);
  _currentStateHash = stateHash;
}

void GuildLobbyMemberWanderSlot::Show() {
  // Set to the opposite so that SetFlipped doesn't return early and really writes the unmirrored
  // scale.
  _isFlipped = true;
  SetFlipped(false);
  // Forgetting the state makes PlayState start idle afresh once the object is active again.
  _currentStateHash = 0;
  gameObject()->SetActive(true);
  PlayState(IdleStateHash());
}

void GuildLobbyMemberWanderSlot::Hide() { gameObject()->SetActive(false); }

}  // namespace game
