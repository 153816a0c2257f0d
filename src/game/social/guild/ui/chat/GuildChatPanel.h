#pragma once
// The guild chat docked at the bottom of the guild lobby. Collapsed it shows the preview line;
// expanded it shows the lines (GuildChatPanelModel) with the input, send, gift, jump, lock and
// close controls. Bound by the lobby while it is open: it starts and stops the guild manager's
// chat polling, takes received lines while expanded, sends with an optimistic pending line,
// adds its own system lines for joins, removals and level-ups, and marks claimed gift lines.
// The lobby decides expansion; the panel only asks through OnExpandRequested/OnCollapseRequested.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Event.h"
#include "game/social/guild/ui/chat/GuildChatPanelModel.h"
#include "game/ui/widgets/grid/LoopGridView.h"

namespace game {

class LobbyChatUI;
struct GuildChatReceivedMessage;
struct GuildGiftClaimStateChangedMessage;
struct GuildLevelUpMessage;
struct GuildMemberJoinedMessage;
struct GuildMemberLeftMessage;

class GuildChatPanel : public engine::Component {
 public:
  static constexpr const char* EmptyMessageKey = "guild_chat_empty_message";
  static constexpr const char* LockPrefsKey = "GuildChat.PanelLocked";
  static constexpr const char* JoinedKey = "guild_chat_system_member_joined";
  static constexpr const char* KickedKey = "guild_chat_system_member_kicked";
  static constexpr const char* LeftKey = "guild_chat_system_member_left";
  static constexpr const char* LevelUpKey = "guild_chat_system_level_up";
  static constexpr float ScrollTopThreshold = 0.98f;
  static constexpr float ScrollBottomEpsilon = 0.02f;
  static constexpr float JumpButtonShowThreshold = 0.15f;

  engine::Ref<LobbyChatUI> _lobbyChatUI;
  engine::Ref<engine::GameObject> _chatListRoot;
  engine::Ref<LoopGridView> _loopGridView;
  engine::Ref<engine::GameObject> _chatInputRoot;
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::Button> _sendButton;
  engine::Ref<engine::Button> _giftButton;
  engine::Ref<engine::GameObject> _topBox;
  engine::Ref<engine::Button> _chatPanelCloseButton;
  engine::Ref<engine::Button> _jumpToBottomButton;
  engine::Ref<engine::Toggle> _lockToggle;
  engine::Ref<engine::GameObject> _loadingMoreIndicator;

  std::function<void()> OnExpandRequested;
  std::function<void()> OnCollapseRequested;

  void BindLifecycle();
  void UnbindLifecycle();
  void SetExpanded(bool expanded);
  bool IsLocked() const { return _isLocked; }
  bool IsExpanded() const { return _expanded; }
  bool IsBound() const { return _lifecycleBound; }
  bool IsSending() const { return _isSending; }
  const GuildChatPanelModel& Model() const { return _model; }
  LoopGridViewItem* OnGetItemByRowColumn(LoopGridView& grid, int32_t itemIndex, int32_t row, int32_t column);

  void OnSendClicked();
  void OnLockToggleChanged(bool on);
  void NotifyCollapseRequested();
  void NotifyExpandRequested();
  engine::Task<> LoadInitialAsync();
  engine::Task<> LoadMoreHistoryAsync();
  bool IsLoadingHistory() const { return _isLoadingHistory; }
  // Scroll notifications of the list (0 the bottom, 1 the top): near the top an older page is
  // asked for; the jump button shows once the reader is away from the bottom.
  void OnScrollValueChanged();
  void ScrollToBottomImmediate();

 protected:
  void Awake() override;
  void OnDestroy() override { UnbindLifecycle(); }

 private:
  void ApplyExpandedState(bool expanded);
  void EnsureGridInitialized();
  void RefreshList();
  void UpdateJumpButton(bool forceHidden);
  engine::Task<> ScrollToBottomNextFrame();
  void AfterLineAdded();
  float ScrollPosition() const;
  void SetExpandedVisualsActive(bool active);
  void LoadLockState();
  void BindButtons();
  void UnbindButtons();
  void BindLobbyChat();
  void OnGiftClicked();
  void SubscribeScroll();
  void Subscribe();
  void Unsubscribe();
  void AppendLocalSystem(const std::string& key, const std::string& argument);
  engine::Task<> SendAsync(std::string text, std::string pendingId);
  std::string GetMyNickName() const;

  void OnChatReceived(const GuildChatReceivedMessage& message);
  void OnMemberJoined(const GuildMemberJoinedMessage& message);
  void OnMemberLeft(const GuildMemberLeftMessage& message);
  void OnLevelUp(const GuildLevelUpMessage& message);
  void OnGiftClaimStateChanged(const GuildGiftClaimStateChangedMessage& message);

  GuildChatPanelModel _model;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  bool _lifecycleBound = false;
  bool _expanded = false;
  bool _isSending = false;
  bool _isLoadingHistory = false;
  bool _isLocked = false;
  bool _subscribed = false;
  bool _suppressScrollEvent = false;
  engine::EventSubscription _scrollSubscription;
  bool _scrollSubscribed = false;
};

}  // namespace game
