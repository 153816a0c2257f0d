#pragma once
// One guild of the join popup's list: flag, name, level, leader, members, and the action button
// that asks to join (or joins a free guild) or, with a request pending, withdraws it.

#include <functional>
#include <memory>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"

namespace engine {
class Sprite;
}

namespace game {

class GuildJoinSlot : public engine::Component {
 public:
  // The shipped row's action faces: apply, and withdraw a request already sent.
  static constexpr const char* APPLY_SPRITE = "Sprites/UI/Guild/Join/button_apply";
  static constexpr const char* CANCEL_SPRITE = "Sprites/UI/Guild/Join/button_cancel";
  using RowAction = std::function<void(GuildJoinSlot*, const GuildListEntry&)>;
  using DetailAction = std::function<void(const GuildListEntry&)>;

  engine::Ref<engine::Image> _flagImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _leaderNickText;
  engine::Ref<engine::Text> _memberCountText;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Image> _actionButtonImage;
  engine::Ref<engine::Text> _actionButtonText;
  std::shared_ptr<const engine::Sprite> _applySprite;
  std::shared_ptr<const engine::Sprite> _cancelSprite;
  engine::Ref<engine::Button> _showDetailButton;

  void Bind(const std::optional<GuildListEntry>& entry, RowAction onJoinClicked, RowAction onCancelClicked,
            DetailAction onShowDetail);
  void SetRequested(bool requested);
  bool IsRequested() const { return _isRequested; }
  const std::optional<GuildListEntry>& Entry() const { return _entry; }
  void OnActionClicked();
  void OnShowDetailClicked();

 protected:
  void OnDisable() override;

 private:
  void ApplyActionVisual();

  std::optional<GuildListEntry> _entry;
  RowAction _onJoinClicked;
  RowAction _onCancelClicked;
  DetailAction _onShowDetail;
  bool _isRequested = false;
};

}  // namespace game
