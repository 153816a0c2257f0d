#pragma once
// The guild's settings sheet. Every member sees the number (with copy), name, notice, intro and
// flag, and may leave or close. The leader alone edits the name (for NAME_CHANGE_GEM_COST gems,
// confirmed first; the shared guild name rule), the notice and the intro (not empty, within their
// byte limits), changes the flag through the flag picker, switches free and approval joining and
// opens the join-request review. A chosen join type is sent only when it differs from the
// guild's and before any edit, the review, the leave confirmation and closing (at most once).
// Every change goes through the guild manager, whose broker messages redraw the sheet; guild
// texts show as plain text.

#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/social/guild/core/GuildEnums.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildIcon;

class GuildManagementPopup : public UIBase {
 public:
  enum class Field { Name, Notice, Intro };

  engine::Ref<engine::Text> _guildUidText;
  engine::Ref<engine::Button> _guildUidCopyButton;
  engine::Ref<GuildIcon> _guildIcon;
  engine::Ref<engine::GameObject> _guildIconChangeIndicator;
  engine::Ref<engine::InputField> _nameInput;
  engine::Ref<engine::Button> _nameEditButton;
  engine::Ref<engine::InputField> _noticeInput;
  engine::Ref<engine::Button> _noticeEditButton;
  engine::Ref<engine::InputField> _introInput;
  engine::Ref<engine::Button> _introEditButton;
  engine::Ref<engine::GameObject> _joinTypeSection;
  engine::Ref<engine::Toggle> _freeJoinToggle;
  engine::Ref<engine::Button> _joinRequestManagementButton;
  engine::Ref<engine::Button> _leaveButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  static bool IsNameValid(const std::string& name, std::string& reasonKey);
  static bool IsLeader();
  bool IsLeaderView() const { return _isLeader; }
  bool IsEditing(Field field) const;
  const std::optional<EGuildJoinType>& PendingJoinType() const { return _pendingJoinType; }

  engine::Task<> BeginEditAsync(Field field);
  engine::Task<> EndEditAsync(Field field);
  void OnJoinToggleChanged(bool isOn);
  engine::Task<> FlushPendingJoinTypeAsync();
  engine::Task<> OpenJoinRequestsAsync();
  engine::Task<> LeaveAsync();
  engine::Task<> CloseAsync();
  void OnFlagClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  engine::InputField* InputOf(Field field) const;
  engine::Button* EditButtonOf(Field field) const;
  bool& EditMode(Field field);
  std::string StoredText(Field field) const;
  void RefreshRole();
  void ApplyGuildToView();
  void RefreshEditButtonsInteractable();
  void RestoreStored(Field field);
  void EnterEditMode(Field field);
  engine::Task<> SendAsync(Field field, std::string value);
  engine::Task<> SendIconAsync(int32_t index);
  engine::Task<> PrewarmJoinRequestsAsync();
  void BindButtons();
  void UnbindButtons();
  void SubscribeMessages();
  void UnsubscribeMessages();

  bool _isLeader = false;
  std::optional<EGuildJoinType> _pendingJoinType;
  bool _nameEditMode = false;
  bool _noticeEditMode = false;
  bool _introEditMode = false;
  bool _subscribed = false;
};

}  // namespace game
