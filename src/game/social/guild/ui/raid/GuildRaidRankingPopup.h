#pragma once
// The guild raid's two rankings of today from one server reply: the guild's members by damage
// and the server's guilds by total damage, on two tabs (member first). Both tabs are filled when
// the reply arrives; switching tabs sends nothing. A failed reply, or one arriving after the popup
// closed, binds nothing. Leaving the guild hides the popup. Opened from the raid lobby.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildRaidGuildRankingPanel;
class GuildRaidMemberRankingPanel;
struct GuildLeftMessage;

class GuildRaidRankingPopup : public UIBase {
 public:
  enum class ETab { Member, Guild };

  static constexpr engine::Color TabActivated{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color TabInactivated{1.0f, 1.0f, 1.0f, 0.2314f};

  engine::Ref<engine::Button> _memberTabButton;
  engine::Ref<engine::Button> _guildTabButton;
  engine::Ref<engine::Text> _memberTabText;
  engine::Ref<engine::Text> _guildTabText;
  engine::Ref<engine::Image> _tabIndicatorImage;
  engine::Ref<GuildRaidMemberRankingPanel> _memberPanel;
  engine::Ref<GuildRaidGuildRankingPanel> _guildPanel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _infoButton;
  engine::Ref<engine::GameObject> _infoPanel;
  engine::Ref<engine::Button> _infoPanelCloseButton;
  engine::Ref<engine::Button> _infoPanelBackground;

  void SelectTab(ETab tab);
  engine::Task<> LoadRankingAsync();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void BindButtons();
  void UnbindButtons();
  void CloseSelf();
  void ShowInfoPanel(bool shown);
  void OnGuildLeft(const GuildLeftMessage& message);
};

}  // namespace game
