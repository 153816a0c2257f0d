#pragma once
// The guild raid's daily reward tracks on two tabs: personal (the player's damage today) and
// guild (the guild's damage today). Drawn at once from the guild manager's cached quest status
// (damage 0 and nothing claimed without one); only without a cached status is it fetched, and the
// tabs drawn again when it arrives. Leaving the guild hides the popup. Opened from the raid lobby.

#include <optional>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildRaidQuestPanel;
struct GuildLeftMessage;

class GuildRaidQuestPopup : public UIBase {
 public:
  enum class ETab { Personal, Guild };

  static constexpr engine::Color TabActivated{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color TabInactivated{1.0f, 1.0f, 1.0f, 0.2314f};

  engine::Ref<engine::Button> _personalTabButton;
  engine::Ref<engine::Button> _guildTabButton;
  engine::Ref<engine::Text> _personalTabText;
  engine::Ref<engine::Text> _guildTabText;
  engine::Ref<engine::Image> _tabIndicatorImage;
  engine::Ref<GuildRaidQuestPanel> _personalPanel;
  engine::Ref<GuildRaidQuestPanel> _guildPanel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backGroundCloseButton;

  void SelectTab(ETab tab);
  void LoadQuestStatus();
  engine::Task<> FetchQuestStatusAsync();
  void BindPanels(const std::optional<GuildRaidQuestStatusResponse>& status);
  // Sizes the popup to the longer tab's rows (never taller than it was built), both tabs' pages
  // alike, so no empty band stands under a short list.
  void FitToRows();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void BindButtons();
  void UnbindButtons();
  void CloseSelf();
  void OnGuildLeft(const GuildLeftMessage& message);

  float _fullListHeight = 0.0f;  // the slot content's height as built
};

}  // namespace game
