#pragma once
// The guild missions popup: the mission panel while open and shown, and the way to today's
// donations (at once when today's donation state is loaded, else after loading it behind the
// loading popup). Closes on its buttons and when the player leaves the guild.

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildQuestPanel;
struct GuildLeftMessage;

class GuildMissionPopup : public UIBase {
 public:
  engine::Ref<GuildQuestPanel> _questPanel;
  engine::Ref<engine::Button> _openContributionButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backGroundCloseButton;

  engine::Task<> OpenContributionAsync();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Close();
  void OnGuildLeft(const GuildLeftMessage& message);
};

}  // namespace game
