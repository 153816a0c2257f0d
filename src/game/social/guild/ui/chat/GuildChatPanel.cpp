/*
 * Drives the guild chat, which is either expanded with a message list or collapsed to a lobby
 * preview. BindLifecycle attaches buttons, messages and polling and starts collapsed;
 * UnbindLifecycle undoes this. The message model holds the rows and the grid asks for them by
 * index, so a change to the model shows only after RefreshList or a refresh of the shown items.
 * Expanding fetches the newest page, scrolling to the top fetches older ones, and collapsing
 * empties the model. Sending, receiving and local system lines all add to that same model. Work
 * that waits checks that the panel still exists before touching it.
 */
#include "game/social/guild/ui/chat/GuildChatPanel.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/String.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/chat/GuildChatSlots.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/core/util/RLog.h"
#include "game/social/guild/ui/chat/LobbyChatUI.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// Both are hidden before anything is bound, so the panel does not show its expanded parts early.
void GuildChatPanel::Awake() {
  SetExpandedVisualsActive(false);
  GuildUtils::SetShown(_jumpToBottomButton.Get() != nullptr ? _jumpToBottomButton->gameObject() : nullptr, false);
}

void GuildChatPanel::SetExpandedVisualsActive(bool active) {
  for (engine::GameObject* object :
       {_topBox.Get(), _chatInputRoot.Get(), _chatListRoot.Get(),
        _chatPanelCloseButton.Get() != nullptr ? _chatPanelCloseButton->gameObject() : nullptr})
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

void GuildChatPanel::BindLifecycle() {
  if (_lifecycleBound) return;
  _lifecycleBound = true;
  LoadLockState();
  BindButtons();
  BindLobbyChat();
  Subscribe();
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->StartChatPolling();
  // Called directly and not through SetExpanded, which would do nothing when the state is already
  // collapsed, leaving the guild manager and the preview uninformed.
  ApplyExpandedState(false);
}

// The lock survives restarts in the local store (1 locked, 0 not).
void GuildChatPanel::LoadLockState() {
  // Any stored value other than 1 counts as unlocked. The toggle is set without notifying, so
  // loading the state does not look like a user's change.
  _isLocked = engine::Prefs::Default().GetInt(LockPrefsKey, 0) == 1;
  if (engine::Toggle* lock = _lockToggle.Get()) lock->SetIsOnWithoutNotify(_isLocked);
}

void GuildChatPanel::BindLobbyChat() {
  if (LobbyChatUI* preview = _lobbyChatUI.Get()) {
    preview->Bind();
    preview->OnExpandRequested = [this] { NotifyExpandRequested(); };
  }
}

void GuildChatPanel::OnGiftClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_GIFT_BOX_POPUP);
}

// The flag makes a second call, or a call without a bind, do nothing. Polling and messages stop
// before the model is emptied, and RefreshList then hands the grid a count of 0. The expanded
// state is reset by hand here and not through ApplyExpandedState.
void GuildChatPanel::UnbindLifecycle() {
  if (!_lifecycleBound) return;
  _lifecycleBound = false;
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->StopChatPolling();
  Unsubscribe();
  if (LobbyChatUI* preview = _lobbyChatUI.Get()) {
    preview->OnExpandRequested = nullptr;
    preview->Unbind();
  }
  UnbindButtons();
  _model.ClearMessages();
  RefreshList();
  _isLoadingHistory = false;
  _expanded = false;
  SetExpandedVisualsActive(false);
  GuildUtils::SetShown(_jumpToBottomButton.Get() != nullptr ? _jumpToBottomButton->gameObject() : nullptr, false);
}

void GuildChatPanel::BindButtons() {
  GuildUtils::BindButton(_sendButton.Get(), [this] { OnSendClicked(); });
  if (engine::InputField* input = _inputField.Get()) {
    input->SetCharacterLimit(ClanConstDataParser::ChatMaxLen());
    // Clearing first leaves one handler however often the panel is bound. Submitting the field and
    // tapping the button share OnSendClicked and so its checks.
    input->onSubmit.Clear();
    input->onSubmit.Add([this](const std::string&) { OnSendClicked(); });
  }
  GuildUtils::BindButton(_giftButton.Get(), [this] { OnGiftClicked(); });
  GuildUtils::BindButton(_chatPanelCloseButton.Get(), [this] { NotifyCollapseRequested(); });
  GuildUtils::BindButton(_jumpToBottomButton.Get(), [this] { ScrollToBottomImmediate(); });
  SubscribeScroll();
  if (engine::Toggle* lock = _lockToggle.Get()) {
    lock->onValueChanged.Clear();
    lock->onValueChanged.Add([this](bool on) { OnLockToggleChanged(on); });
  }
}

void GuildChatPanel::UnbindButtons() {
  for (engine::Button* button : {_sendButton.Get(), _giftButton.Get(), _chatPanelCloseButton.Get(), _jumpToBottomButton.Get()})
    GuildUtils::UnbindButton(button);
  if (engine::InputField* input = _inputField.Get()) input->onSubmit.Clear();
  if (engine::Toggle* lock = _lockToggle.Get()) lock->onValueChanged.Clear();
  _scrollSubscription = engine::EventSubscription();
  // The flag goes down together with the handle, otherwise SubscribeScroll would return early
  // after the next bind.
  _scrollSubscribed = false;
}

// The list's scroll view exists once the list is set up, which may come after binding.
void GuildChatPanel::SubscribeScroll() {
  LoopGridView* grid = _loopGridView.Get();
  // Called both while binding and after the grid is set up; whichever call first finds a scroll
  // view attaches the handler, and later ones return here.
  if (!_lifecycleBound || _scrollSubscribed || grid == nullptr || grid->ScrollRect() == nullptr) return;
  _scrollSubscription = grid->ScrollRect()->onValueChanged.Subscribe([this](engine::Vector2) { OnScrollValueChanged(); });
  _scrollSubscribed = true;
}

void GuildChatPanel::Subscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Without a broker the flag stays down, so Unsubscribe has nothing to undo and a later bind can
  // try again.
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<GuildChatReceivedMessage>(this, &GuildChatPanel::OnChatReceived);
  broker->Subscribe<GuildMemberJoinedMessage>(this, &GuildChatPanel::OnMemberJoined);
  broker->Subscribe<GuildMemberLeftMessage>(this, &GuildChatPanel::OnMemberLeft);
  broker->Subscribe<GuildLevelUpMessage>(this, &GuildChatPanel::OnLevelUp);
  broker->Subscribe<GuildGiftClaimStateChangedMessage>(this, &GuildChatPanel::OnGiftClaimStateChanged);
  _subscribed = true;
}

void GuildChatPanel::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildChatReceivedMessage>(this);
    broker->Unsubscribe<GuildMemberJoinedMessage>(this);
    broker->Unsubscribe<GuildMemberLeftMessage>(this);
    broker->Unsubscribe<GuildLevelUpMessage>(this);
    broker->Unsubscribe<GuildGiftClaimStateChangedMessage>(this);
  }
  _subscribed = false;
}

void GuildChatPanel::SetExpanded(bool expanded) {
  if (expanded != _expanded) ApplyExpandedState(expanded);
}

// Applies the state even when it is unchanged; SetExpanded is the variant that filters repeats.
// Collapsing throws the lines away, so the next expansion starts from a new fetch.
void GuildChatPanel::ApplyExpandedState(bool expanded) {
  _expanded = expanded;
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->SetChatPanelExpanded(expanded);
  SetExpandedVisualsActive(expanded);
  if (LobbyChatUI* preview = _lobbyChatUI.Get()) preview->SetVisible(!expanded);
  if (expanded) {
    LoadInitialAsync().Forget();
  } else {
    _model.ClearMessages();
    RefreshList();
    _isLoadingHistory = false;
    UpdateJumpButton(true);
  }
}

engine::Task<> GuildChatPanel::LoadInitialAsync() {
  if (FindManagerQuietly<GuildManager>() == nullptr) co_return;
  // A weak handle to the panel's own token shows after each wait whether the panel still exists;
  // no member may be touched once it has expired.
  std::weak_ptr<int> alive = _alive;
  // The expanded layout settles for a frame before the list is measured.
  co_await engine::NextFrame();
  if (alive.expired()) co_return;
  engine::Canvas::ForceUpdateCanvases();
  EnsureGridInitialized();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  engine::Task<std::vector<GuildChatMessage>> fetch = guild->GetChatListAsync(GuildChatPanelModel::InitialFetchLimit);
  std::vector<GuildChatMessage> page = co_await fetch;
  if (alive.expired()) co_return;
  // AddPage returns how many lines it took, so a page that brings nothing skips the refresh.
  if (_model.AddPage(page, GuildChatPanelModel::InitialFetchLimit, false) > 0) RefreshList();
  for (int frame = 0; frame < 2; ++frame) {
    co_await engine::NextFrame();
    if (alive.expired()) co_return;
  }
  // The rows' heights are known now: lay the list out afresh and rest it on the newest line.
  LoopGridView* grid = _loopGridView.Get();
  if (grid != nullptr && grid->IsInited() && !_model.ViewItems().empty()) {
    engine::Canvas::ForceUpdateCanvases();
    // The count goes through 0 so that the grid drops its rows and places them again, now with
    // their real heights.
    grid->SetListItemCount(0, false);
    grid->SetListItemCount(static_cast<int32_t>(_model.ViewItems().size()), false);
    grid->ForceToCheckContentPos();
    grid->RefreshAllShownItem();
  }
  ScrollToBottomImmediate();
}

engine::Task<> GuildChatPanel::LoadMoreHistoryAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // Scroll events come in bursts. The loading flag is raised before the first wait, so further
  // events return here until the page is in. An empty model has no oldest line to fetch before.
  if (_isLoadingHistory || _model.HistoryExhausted() || _model.Oldest() == nullptr || guild == nullptr) co_return;
  _isLoadingHistory = true;
  GuildUtils::SetShown(_loadingMoreIndicator.Get(), true);
  engine::Ref<GuildChatPanel> self(this);
  std::exception_ptr failure;
  try {
    // The id is copied because Oldest() names a different line once the page has been added.
    const std::string anchorId = _model.Oldest()->Id;
    const engine::DateTime before = _model.Oldest()->SentAt;
    engine::Task<std::vector<GuildChatMessage>> fetch = guild->GetChatListAsync(GuildChatPanelModel::PageFetchLimit, before);
    std::vector<GuildChatMessage> page = co_await fetch;
    GuildChatPanel* panel = self.Get();
    if (panel != nullptr && panel->_model.AddPage(page, GuildChatPanelModel::PageFetchLimit) > 0) {
      panel->RefreshList();
      // The view stays on the line that was the oldest; the page lands above it.
      const int32_t row = panel->_model.FindViewIndexByChatId(anchorId);
      LoopGridView* grid = panel->_loopGridView.Get();
      if (row >= 0 && grid != nullptr && grid->IsInited()) {
        // The move would raise scroll events of its own, so they are ignored until a frame later.
        panel->_suppressScrollEvent = true;
        // The view list runs from oldest to newest, but the grid counts from the newest. With 50
        // rows and the anchor at view index 20, the grid index is 50 - 1 - 20 = 29.
        grid->MovePanelToItemByIndex(static_cast<int32_t>(panel->_model.ViewItems().size()) - 1 - row, 0.0f, 0.0f);
        co_await engine::NextFrame();
        if (GuildChatPanel* still = self.Get()) still->_suppressScrollEvent = false;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached after success and failure alike. Without this reset no further history could be
  // loaded.
  if (GuildChatPanel* panel = self.Get()) {
    panel->_isLoadingHistory = false;
    GuildUtils::SetShown(panel->_loadingMoreIndicator.Get(), false);
  }
  if (failure) std::rethrow_exception(failure);
}

// 0 is the bottom and 1 the top. Without a scroll view the answer is 0, the same as resting at the
// bottom.
float GuildChatPanel::ScrollPosition() const {
  LoopGridView* grid = _loopGridView.Get();
  engine::ScrollRect* scroll = grid != nullptr ? grid->ScrollRect() : nullptr;
  return scroll != nullptr ? scroll->verticalNormalizedPosition() : 0.0f;
}

void GuildChatPanel::OnScrollValueChanged() {
  LoopGridView* grid = _loopGridView.Get();
  if (_suppressScrollEvent || grid == nullptr || grid->ScrollRect() == nullptr) return;
  // The top is where the oldest line lies, so getting close to it asks for the next page.
  if (ScrollPosition() >= ScrollTopThreshold) LoadMoreHistoryAsync().Forget();
  UpdateJumpButton(false);
}

void GuildChatPanel::UpdateJumpButton(bool forceHidden) {
  LoopGridView* grid = _loopGridView.Get();
  const bool shown = !forceHidden && grid != nullptr && grid->ScrollRect() != nullptr && ScrollPosition() > JumpButtonShowThreshold;
  GuildUtils::SetShown(_jumpToBottomButton.Get() != nullptr ? _jumpToBottomButton->gameObject() : nullptr, shown);
}

void GuildChatPanel::ScrollToBottomImmediate() {
  LoopGridView* grid = _loopGridView.Get();
  engine::ScrollRect* scroll = grid != nullptr ? grid->ScrollRect() : nullptr;
  if (scroll == nullptr) return;
  _suppressScrollEvent = true;
  // Grid index 0 is the newest line.
  if (grid->IsInited() && !_model.ViewItems().empty()) grid->MovePanelToItemByIndex(0, 0.0f, 0.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  _suppressScrollEvent = false;
  // The scroll handler was muted during the jump, so the button is updated here.
  UpdateJumpButton(false);
}

engine::Task<> GuildChatPanel::ScrollToBottomNextFrame() {
  engine::Ref<GuildChatPanel> self(this);
  co_await engine::NextFrame();
  // The panel may have been collapsed or destroyed during the frame, so both are checked again.
  if (GuildChatPanel* panel = self.Get(); panel != nullptr && panel->_expanded) panel->ScrollToBottomImmediate();
}

// A new line at the bottom: the view follows it only when it rested at the bottom.
void GuildChatPanel::AfterLineAdded() {
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr || grid->ScrollRect() == nullptr || ScrollPosition() <= ScrollBottomEpsilon)
    ScrollToBottomNextFrame().Forget();
}

void GuildChatPanel::OnSendClicked() {
  engine::InputField* input = _inputField.Get();
  // While a message is on its way another tap is ignored, and the typed text stays in the field.
  if (_isSending || input == nullptr) return;
  const std::string text = engine::str::Trim(input->text());
  if (text.empty()) {
    GuildUtils::Toast(EmptyMessageKey);
    return;
  }
  std::string pendingId;
  // An expanded panel shows the line at once under a temporary id, which SendAsync later replaces
  // or removes. A collapsed panel adds no line, and the id stays empty.
  if (_expanded) {
    pendingId = _model.AppendOptimisticOutgoing(text, GuildUtils::MyGamerId(), GetMyNickName(), GuildUtils::NowUtc());
    EnsureGridInitialized();
    RefreshList();
    ScrollToBottomNextFrame().Forget();
  }
  input->SetText({});
  SendAsync(text, pendingId).Forget();
}

// Takes both strings by value, since the caller's locals are gone by the time the send finishes.
// The sending flag is raised here and lowered on the failure path as well as at the end; a path
// that missed it would block sending for good.
engine::Task<> GuildChatPanel::SendAsync(std::string text, std::string pendingId) {
  _isSending = true;
  GuildUtils::SetInteractable(_sendButton.Get(), false);
  std::weak_ptr<int> alive = _alive;
  std::optional<GuildChatMessage> sent;
  std::exception_ptr failure;
  try {
    if (GuildManager* guild = FindManagerQuietly<GuildManager>()) {
      engine::Task<std::optional<GuildChatMessage>> send = guild->SendChatAsync(std::move(text));
      sent = co_await send;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failure) {
    // The pending line stays as it is; the next send is possible again.
    _isSending = false;
    GuildUtils::SetInteractable(_sendButton.Get(), true);
    std::rethrow_exception(failure);
  }
  // An empty pending id here means the message was sent while collapsed and the panel was expanded
  // during the wait, so the line is appended and not replaced. With no message returned, or the
  // panel collapsed meanwhile, the pending line is removed.
  if (sent && _expanded) {
    if (pendingId.empty()) {
      _model.AppendChat(*sent);
    } else {
      _model.ReplaceTempWithServer(pendingId, *sent);
    }
  } else if (!pendingId.empty()) {
    _model.RemoveTempMessage(pendingId);
  }
  RefreshList();
  _isSending = false;
  GuildUtils::SetInteractable(_sendButton.Get(), true);
}

std::string GuildChatPanel::GetMyNickName() const {
  const std::string me = GuildUtils::MyGamerId();
  if (GuildManager* guild = FindManagerQuietly<GuildManager>(); guild != nullptr && !me.empty()) {
    const std::string name = GuildChatMemberName(guild->CachedMyGuild().get(), me);
    // Getting the id itself back means no name was found for it; the saved nickname is used then,
    // and an empty string without player data.
    if (name != me) return name;
  }
  if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) return player->UserNickname();
  return {};
}

void GuildChatPanel::AppendLocalSystem(const std::string& key, const std::string& argument) {
  // System lines are not stored for a collapsed panel, so one that arrives then is dropped.
  if (!_expanded) return;
  _model.AddLocalSystem(key, argument, GuildUtils::NowUtc());
  EnsureGridInitialized();
  RefreshList();
  AfterLineAdded();
}

void GuildChatPanel::OnChatReceived(const GuildChatReceivedMessage& message) {
  // AppendChat returning false means the model did not change, so there is nothing to redraw or
  // follow.
  if (!_expanded || !_model.AppendChat(message.Chat)) return;
  EnsureGridInitialized();
  RefreshList();
  AfterLineAdded();
}

void GuildChatPanel::OnMemberJoined(const GuildMemberJoinedMessage& message) {
  AppendLocalSystem(JoinedKey, message.GamerId);
}

void GuildChatPanel::OnMemberLeft(const GuildMemberLeftMessage& message) {
  AppendLocalSystem(message.WasKicked ? KickedKey : LeftKey, message.GamerId);
}

void GuildChatPanel::OnLevelUp(const GuildLevelUpMessage& message) {
  AppendLocalSystem(LevelUpKey, std::to_string(message.NewLevel));
}

void GuildChatPanel::OnGiftClaimStateChanged(const GuildGiftClaimStateChangedMessage& message) {
  // Claiming changes how rows look but not how many there are, so refreshing the shown items is
  // enough.
  if (_expanded && _model.MarkGiftsClaimed(message.GiftIdxs) && _loopGridView.Get() != nullptr &&
      _loopGridView->IsInited())
    _loopGridView->RefreshAllShownItem();
}

void GuildChatPanel::OnLockToggleChanged(bool on) {
  if (on == _isLocked) return;
  _isLocked = on;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(LockPrefsKey, on ? 1 : 0);
  prefs.Save();
}

void GuildChatPanel::NotifyCollapseRequested() {
  // The lock holds back only this request from the close button; SetExpanded(false) still
  // collapses a locked panel.
  if (!_isLocked && OnCollapseRequested) OnCollapseRequested();
}

void GuildChatPanel::NotifyExpandRequested() {
  if (OnExpandRequested) OnExpandRequested();
}

void GuildChatPanel::EnsureGridInitialized() {
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr) {
    RLog::LogError("[GuildChatPanel] _loopGridView 미설정");
    return;
  }
  if (grid->IsInited()) {
    SubscribeScroll();
    return;
  }
  // One column filled from the bottom up puts index 0, the newest line, at the bottom edge.
  grid->mArrangeType = GridItemArrangeType::BottomLeftToTopRight;
  grid->mGridFixedType = GridFixedType::ColumnCountFixed;
  grid->mFixedRowOrColumnCount = 1;
  engine::Ref<GuildChatPanel> self(this);
  // The grid starts with no items, and RefreshList gives it the real count. The callback holds a
  // Ref because the grid may still ask for rows after the panel is gone.
  grid->InitGridView(0, [self](LoopGridView& g, int32_t index, int32_t row, int32_t column) -> LoopGridViewItem* {
    GuildChatPanel* panel = self.Get();
    return panel != nullptr ? panel->OnGetItemByRowColumn(g, index, row, column) : nullptr;
  });
  SubscribeScroll();
}

void GuildChatPanel::RefreshList() {
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr || !grid->IsInited()) return;
  // Grid indices count from the newest line, so one new message moves every older row up by one
  // and cached heights would belong to the wrong rows.
  grid->InvalidateRowHeightCache();
  grid->SetListItemCount(static_cast<int32_t>(_model.ViewItems().size()), false);
  grid->RefreshAllShownItem();
}

// Supplies the row for one grid index: the kind of line picks the template name, the grid supplies
// an item for it, and the slot is bound to the data. An index the model has no row for gives null.
LoopGridViewItem* GuildChatPanel::OnGetItemByRowColumn(LoopGridView& grid, int32_t itemIndex, int32_t, int32_t) {
  const ChatViewItem* row = _model.RowForListItem(itemIndex);
  if (row == nullptr) return nullptr;
  if (row->IsDateSeparator) {
    const std::string name = GuildChatSlotTemplateName(EGuildChatSlotKind::DateSeparator);
    LoopGridViewItem* item = grid.NewListViewItem(name);
    if (item == nullptr) {
      RLog::LogError("[GuildChatPanel] no row template " + name);
      return nullptr;
    }
    if (auto* slot = dynamic_cast<GuildChatDateSeparatorSlot*>(item)) {
      slot->Bind(row->SeparatorLocalDate);
    } else {
      // An item without the expected slot type is logged but still returned, so the row keeps its
      // place in the list unbound.
      RLog::LogError("[GuildChatPanel] " + name + " has no GuildChatDateSeparatorSlot");
    }
    return item;
  }
  if (row->Chat == nullptr) return nullptr;
  const std::string me = GuildUtils::MyGamerId();
  // The kind depends on the message and on the player's own id, so both are needed before a
  // template can be chosen.
  const std::string name = GuildChatSlotTemplateName(GuildChatPanelModel::ResolveKind(row->Chat, me));
  LoopGridViewItem* item = grid.NewListViewItem(name);
  if (item == nullptr) {
    RLog::LogError("[GuildChatPanel] no row template " + name);
    return nullptr;
  }
  if (auto* slot = dynamic_cast<GuildChatSlotBase*>(item)) {
    slot->Bind(*row->Chat, me);
  } else {
    RLog::LogError("[GuildChatPanel] " + name + " has no GuildChatSlotBase");
  }
  return item;
}

}  // namespace game
