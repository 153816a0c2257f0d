#pragma once
// Today's donations to the guild (opened from the guild missions once today's state is loaded):
// the guild's flag, level and experience in the header and the donation panel. It closes on its
// buttons, when the player leaves the guild and at the daily reset ("guild_daily_reset_closed").

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildContributionPanel;
class GuildIcon;
struct DailyResetMessage;
struct GuildLeftMessage;
struct GuildLevelUpMessage;
struct GuildUpdatedMessage;

class GuildContributionPopup : public UIBase {
 public:
  static constexpr const char* DailyResetClosedKey = "guild_daily_reset_closed";

  engine::Ref<GuildContributionPanel> _contributionPanel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<engine::Slider> _expSlider;
  engine::Ref<GuildIcon> _guildIcon;

  void RefreshHeader();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Close();
  void Unsubscribe();
  void OnGuildLeft(const GuildLeftMessage& message);
  void OnGuildUpdated(const GuildUpdatedMessage& message);
  void OnLevelUp(const GuildLevelUpMessage& message);
  void OnDailyReset(const DailyResetMessage& message);

  bool _subscribed = false;
};

}  // namespace game
