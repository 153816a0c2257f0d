#pragma once
// One member of the guild hall's list: profile picture and frame, name, level, combat power,
// last activity (capped at LastActiveMaxDays) and online state (seen within
// OnlineThresholdMinutes: the online picture and "guild_member_active"), the leader mark and the
// own-row background. A picture that loads after the row was bound again is dropped (bind token).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"

namespace engine {
class Sprite;
}

namespace game {

class GuildMemberSlot : public engine::Component {
 public:
  // The shipped row's pictures: the player's own row and the others', the presence light lit or dim.
  static constexpr const char* NORMAL_BACKGROUND_SPRITE = "Sprites/UI/Guild/Member/row_normal";
  static constexpr const char* MY_SELF_BACKGROUND_SPRITE = "Sprites/UI/Guild/Member/row_myself";
  static constexpr const char* ONLINE_SPRITE = "Sprites/UI/Guild/Member/status_online";
  static constexpr const char* OFFLINE_SPRITE = "Sprites/UI/Guild/Member/status_offline";
  static constexpr double OnlineThresholdMinutes = 5.0;
  static constexpr int32_t LastActiveMaxDays = 7;
  static constexpr const char* isAvticeLocalKey = "guild_member_active";

  engine::Ref<engine::Image> _backgroundImage;
  std::shared_ptr<const engine::Sprite> _normalBackgroundSprite;
  std::shared_ptr<const engine::Sprite> _mySelfBackgroundSprite;
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileBorderImage;
  engine::Ref<engine::Image> _onlineStatusImage;
  std::shared_ptr<const engine::Sprite> _onlineSprite;
  std::shared_ptr<const engine::Sprite> _offlineSprite;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _combatPowerText;
  engine::Ref<engine::Text> _lastActiveText;
  engine::Ref<engine::GameObject> _leaderIcon;
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::RectTransform> _panelAnchor;

  void Bind(const std::optional<GuildMember>& member, const std::string& myGamerId,
            std::function<void(GuildMemberSlot*)> onClicked);
  const std::optional<GuildMember>& Member() const { return _member; }
  engine::RectTransform* PanelAnchor() const;
  int32_t BindToken() const { return _bindToken; }
  static bool IsOnline(engine::DateTime lastActiveAt, engine::DateTime nowUtc);

 protected:
  void OnDestroy() override;

 private:
  void ApplyOnlineStatus(engine::DateTime lastActiveAt);
  void LoadProfilePicture(engine::Ref<engine::Image> image, int32_t index, bool icon);

  std::optional<GuildMember> _member;
  std::function<void(GuildMemberSlot*)> _onClicked;
  int32_t _bindToken = 0;
};

}  // namespace game
