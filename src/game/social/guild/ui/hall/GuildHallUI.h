#pragma once
// The guild's information screen: flag, name, combat power, intro, level and experience, number
// with copy, member count and the member rows (GuildUtils::CompareMembers order; rows named
// "GuildMemberSlot_" + the gamer id). Opened without a parameter it shows the player's own guild,
// follows its broker messages and offers the owner controls (management, ranking, level buffs);
// the leader may remove members. Opened with a Guild it shows that guild read-only and ignores
// the broker. Shown again while open it re-reads the parameter and redraws.

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/ui/hall/GuildMemberSlot.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildIcon;

class GuildHallUI : public UIBase {
 public:
  static constexpr const char* SLOT_NAME_PREFIX = "GuildMemberSlot_";

  engine::Ref<GuildIcon> _flagIcon;
  engine::Ref<engine::Text> _guildName;
  engine::Ref<engine::Text> _combatPowerText;
  engine::Ref<engine::Text> _introText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<engine::Slider> _expSlider;
  engine::Ref<engine::Text> _memberCountText;
  engine::Ref<engine::Text> _uidText;
  engine::Ref<engine::Button> _uidCopyButton;
  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _memberSlotTemplate;
  engine::Ref<engine::GameObject> _emptyLabel;
  engine::Ref<engine::Button> _managementButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _ownerControlsRoot;
  engine::Ref<engine::GameObject> _buffRoot;
  engine::Ref<engine::Button> _buffButton;
  engine::Ref<engine::GameObject> _memberPanel;
  engine::Ref<engine::Button> _bgCloseButton;
  engine::Ref<engine::Button> _memberInfoButton;
  engine::Ref<engine::Button> _memberKickButton;

  bool IsOtherGuild() const { return _otherGuild.has_value(); }
  const std::vector<engine::Ref<GuildMemberSlot>>& Slots() const { return _spawnedSlots; }
  GuildMemberSlot* ActiveSlot() const { return _activeSlot.Get(); }
  void Refresh();
  void OnSlotClicked(GuildMemberSlot* slot);
  void CloseMemberPanel();
  void OnMemberInfoClicked();
  void OnMemberKickClicked();
  static engine::Task<> KickAsync(std::string gamerId);
  engine::Task<> OpenRankingAsync();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void ReadMode(const UIParams& param);
  void ApplyOwnerControls();
  const Guild* ShownGuild() const;
  void DrawHeader(const Guild* guild);
  // The introduction's room: as built while the guild has one, none while it has none (the panel
  // shrinks by it, the rows under it come up).
  void FitIntroRoom(bool hasIntro);
  void RebuildRows(const Guild* guild);
  void ClearRows();
  void Subscribe();
  void Unsubscribe();
  void OnOwnGuildChanged();

  std::vector<engine::Ref<GuildMemberSlot>> _spawnedSlots;
  float _introHeight = -1.0f;  // the room the template gives the introduction
  engine::Ref<GuildMemberSlot> _activeSlot;
  std::optional<Guild> _otherGuild;
  bool _subscribed = false;
};

}  // namespace game
