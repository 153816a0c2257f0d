#pragma once
// One walking member of the guild lobby: its place in the walk area, walk or idle animation
// ("Marine_Walk" / "Marine_Idle"), facing (mirrored against the art's default facing), the
// nickname, warm yellow for the player's own figure and white for the others, and the member's own
// profile icon as the figure's picture (the one the member list and the raid board show for the
// same player). Takes no input.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/social/guild/core/Guild.h"

namespace game {

class GuildLobbyMemberWanderSlot : public engine::Component {
 public:
  static constexpr const char* IdleState = "Marine_Idle";
  static constexpr const char* WalkState = "Marine_Walk";
  static constexpr float WalkSpeedThreshold = 0.1f;
  static constexpr float WalkSpeedThresholdSqr = 0.01f;
  // The animator hashes of the two states, taken once.
  static int32_t IdleStateHash();
  static int32_t WalkStateHash();

  engine::Ref<engine::RectTransform> _characterRoot;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _nicknameText;
  // The figure's picture: the member's profile icon once it loads; an icon the catalogue lacks keeps
  // the default portrait the template shows, as the ranking rows do.
  engine::Ref<engine::Image> _portraitImage;
  engine::Color _otherMemberColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _myselfColor{1.0f, 0.92f, 0.4f, 1.0f};
  bool _defaultFacingLeft = true;

  const GuildMember& Member() const { return _member; }
  bool IsMyself() const { return _isMyself; }
  bool IsFlipped() const { return _isFlipped; }
  engine::RectTransform* Rect() const;
  int32_t CurrentStateHash() const { return _currentStateHash; }

  void Bind(const GuildMember& member, bool isMyself);
  void Apply(engine::Vector2 position, engine::Vector2 velocity);
  void PlayState(int32_t stateHash);
  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  void SetFlipped(bool flipped);

  GuildMember _member;
  bool _isMyself = false;
  bool _isFlipped = false;
  int32_t _bindToken = 0;
  int32_t _currentStateHash = 0;
};

}  // namespace game
