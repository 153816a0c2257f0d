#pragma once
// One request of the join-request review: the requester's nickname (plain text), profile
// picture and frame shown by index, the profile button, and accept and reject.

#include <functional>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"

namespace game {

class GuildJoinRequestReviewSlot : public engine::Component {
 public:
  using Decision = std::function<void(const GuildJoinRequest&)>;

  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileBorderImage;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Button> _detailButton;
  engine::Ref<engine::Button> _acceptButton;
  engine::Ref<engine::Button> _rejectButton;

  void Bind(const std::optional<GuildJoinRequest>& request, Decision onAccept, Decision onReject);
  const std::optional<GuildJoinRequest>& Request() const { return _request; }
  void OnDetailClicked();

 protected:
  void OnDisable() override;

 private:
  std::optional<GuildJoinRequest> _request;
  Decision _onAccept;
  Decision _onReject;
};

}  // namespace game
