/*
 * Shows the cached guild in a sheet and turns edits into guild manager calls. Opening works out
 * the role, fills the view, binds the controls and subscribes to messages; closing undoes the last
 * two. A text edit runs from BeginEditAsync through EnterEditMode to the field's end-edit event,
 * where EndEditAsync checks it and SendAsync sends it. A toggled join type waits in
 * _pendingJoinType until FlushPendingJoinTypeAsync takes it. Coroutines that use the popup's
 * members after a wait first check that it still exists.
 */
#include "game/social/guild/ui/management/GuildManagementPopup.h"

#include <functional>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/meta/currency/ICurrencyService.h"
#include "game/social/SocialUi.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// The raw pointer does not keep the guild alive, so fetch it again after a co_await instead of
// holding it. Null means no manager or no cached guild.
const Guild* CachedGuild() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
}
// Without a guild this answers FREE, which matches the toggle state ApplyGuildToView shows in that
// case.
EGuildJoinType CurrentJoinType() {
  const Guild* guild = CachedGuild();
  return guild != nullptr ? guild->JoinType : EGuildJoinType::FREE;
}
}  // namespace

void GuildManagementPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

bool GuildManagementPopup::IsNameValid(const std::string& name, std::string& reasonKey) {
  return GuildUtils::IsNameValid(name, reasonKey);
}

// An empty own id never counts as leader; otherwise it would match a guild whose leader id is also
// empty.
bool GuildManagementPopup::IsLeader() {
  const Guild* guild = CachedGuild();
  const std::string me = GuildUtils::MyGamerId();
  return guild != nullptr && !me.empty() && me == guild->LeaderGamerId;
}

engine::InputField* GuildManagementPopup::InputOf(Field field) const {
  switch (field) {
    case Field::Name: return _nameInput.Get();
    case Field::Notice: return _noticeInput.Get();
    default: return _introInput.Get();
  }
}

engine::Button* GuildManagementPopup::EditButtonOf(Field field) const {
  switch (field) {
    case Field::Name: return _nameEditButton.Get();
    case Field::Notice: return _noticeEditButton.Get();
    default: return _introEditButton.Get();
  }
}

// Returns the flag itself, so callers can assign through it. As in the two lookups above, the
// default branch stands for Intro.
bool& GuildManagementPopup::EditMode(Field field) {
  switch (field) {
    case Field::Name: return _nameEditMode;
    case Field::Notice: return _noticeEditMode;
    default: return _introEditMode;
  }
}

bool GuildManagementPopup::IsEditing(Field field) const { return const_cast<GuildManagementPopup*>(this)->EditMode(field); }

std::string GuildManagementPopup::StoredText(Field field) const {
  const Guild* guild = CachedGuild();
  if (guild == nullptr) return {};
  switch (field) {
    case Field::Name: return guild->Name;
    case Field::Notice: return guild->Notice;
    default: return guild->Intro;
  }
}

void GuildManagementPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The role comes first because ApplyGuildToView reads _isLeader to decide whether the flag icon
  // is clickable.
  RefreshRole();
  ApplyGuildToView();
  BindButtons();
  SubscribeMessages();
  // Runs in the background so the sheet opens without waiting for the request list. Others skip
  // it, as their review button is hidden.
  if (_isLeader) PrewarmJoinRequestsAsync().Forget();
}

void GuildManagementPopup::Closed(const UIParams& param) {
  UnbindButtons();
  UnsubscribeMessages();
  UIBase::Closed(param);
}

// Covers destruction without a preceding Closed; after a normal close _subscribed is already false
// and nothing happens.
void GuildManagementPopup::OnDestroy() { UnsubscribeMessages(); }

void GuildManagementPopup::BindButtons() {
  GuildUtils::BindButton(_guildUidCopyButton.Get(), [] {
    if (const Guild* guild = CachedGuild()) GuildUtils::CopyGuildUidToClipboard(guild->GuildIdx);
  });
  GuildUtils::BindButton(_nameEditButton.Get(), [this] { BeginEditAsync(Field::Name).Forget(); });
  GuildUtils::BindButton(_noticeEditButton.Get(), [this] { BeginEditAsync(Field::Notice).Forget(); });
  GuildUtils::BindButton(_introEditButton.Get(), [this] { BeginEditAsync(Field::Intro).Forget(); });
  GuildUtils::BindButton(_joinRequestManagementButton.Get(), [this] { OpenJoinRequestsAsync().Forget(); });
  GuildUtils::BindButton(_leaveButton.Get(), [this] { LeaveAsync().Forget(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { CloseAsync().Forget(); });
  GuildUtils::BindButton(_backgroundButton.Get(), [this] { CloseAsync().Forget(); });
  for (Field field : {Field::Name, Field::Notice, Field::Intro}) {
    engine::InputField* input = InputOf(field);
    if (input == nullptr) continue;
    // Clearing first keeps a repeated bind from stacking handlers, which would end the same edit
    // more than once.
    input->onEndEdit.Clear();
    input->onEndEdit.Add([this, field](const std::string&) {
      if (!EditMode(field)) return;
      engine::Ref<GuildManagementPopup> self(this);
      // The popup reference and field are parameters because a coroutine copies those into its
      // frame. Captures would live in the lambda object, which is gone when this handler returns,
      // before the next frame.
      auto later = [](engine::Ref<GuildManagementPopup> sheet, Field f) -> engine::Task<> {
        co_await engine::NextFrame();
        GuildManagementPopup* popup = sheet.Get();
        // Checked again because during that frame the popup may have been destroyed or a redraw
        // may have ended the edit.
        if (popup != nullptr && popup->EditMode(f)) co_await popup->EndEditAsync(f);
      };
      later(self, field).Forget();
    });
  }
  if (engine::Toggle* toggle = _freeJoinToggle.Get()) {
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Add([this](bool isOn) { OnJoinToggleChanged(isOn); });
  }
}

void GuildManagementPopup::UnbindButtons() {
  for (const auto& button : {_guildUidCopyButton, _nameEditButton, _noticeEditButton, _introEditButton,
                             _joinRequestManagementButton, _leaveButton, _closeButton, _backgroundButton})
    GuildUtils::UnbindButton(button.Get());
  for (Field field : {Field::Name, Field::Notice, Field::Intro})
    if (engine::InputField* input = InputOf(field)) {
      input->onEndEdit.Clear();
      input->onValueChanged.Clear();
    }
  if (engine::Toggle* toggle = _freeJoinToggle.Get()) toggle->onValueChanged.Clear();
}

void GuildManagementPopup::SubscribeMessages() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<GuildUpdatedMessage>(
      this, std::function<void(const GuildUpdatedMessage&)>([this](const GuildUpdatedMessage&) { ApplyGuildToView(); }));
  broker->Subscribe<GuildLeftMessage>(this, std::function<void(const GuildLeftMessage&)>([this](const GuildLeftMessage&) {
                                        // A waiting join type has no guild left to go to. The
                                        // sheet is hidden directly, not through CloseAsync, so
                                        // nothing is flushed.
                                        _pendingJoinType.reset();
                                        UIManager* ui = FindManagerQuietly<UIManager>();
                                        if (ui == nullptr) return;
                                        ui->Hide<GuildManagementPopup>();
                                        if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>()))
                                          tabs->ResetToLobbyTab();
                                      }));
  broker->Subscribe<GuildLeaderChangedMessage>(
      this, std::function<void(const GuildLeaderChangedMessage&)>([this](const GuildLeaderChangedMessage&) {
        // Same order as in Opened: the redraw needs the new role to give or remove the icon's
        // click handler.
        RefreshRole();
        ApplyGuildToView();
      }));
  broker->Subscribe<GuildJoinTypeChangedMessage>(
      this, std::function<void(const GuildJoinTypeChangedMessage&)>([this](const GuildJoinTypeChangedMessage& message) {
        if (engine::Toggle* toggle = _freeJoinToggle.Get())
          toggle->SetIsOnWithoutNotify(message.JoinType == EGuildJoinType::FREE);
      }));
  _subscribed = true;
}

void GuildManagementPopup::UnsubscribeMessages() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildUpdatedMessage>(this);
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildLeaderChangedMessage>(this);
    broker->Unsubscribe<GuildJoinTypeChangedMessage>(this);
  }
  // Cleared even when the broker is gone, so a later opening can subscribe again.
  _subscribed = false;
}

void GuildManagementPopup::RefreshRole() {
  _isLeader = IsLeader();
  for (Field field : {Field::Name, Field::Notice, Field::Intro})
    if (engine::Button* edit = EditButtonOf(field)) edit->gameObject()->SetActive(_isLeader);
  GuildUtils::SetShown(_guildIconChangeIndicator.Get(), _isLeader);
  if (engine::Button* review = _joinRequestManagementButton.Get()) review->gameObject()->SetActive(_isLeader);
  GuildUtils::SetShown(_joinTypeSection.Get(), _isLeader);
}

// Redraws everything from the cache, which also ends an edit in progress and drops a waiting join
// type. For example, a guild update that arrives while the intro is being typed puts the stored
// intro back and locks the field.
void GuildManagementPopup::ApplyGuildToView() {
  const Guild* guild = CachedGuild();
  GuildUtils::SetText(_guildUidText.Get(), guild != nullptr ? engine::Format("#{0}", guild->GuildIdx) : std::string());
  for (Field field : {Field::Name, Field::Notice, Field::Intro}) {
    engine::InputField* input = InputOf(field);
    if (input == nullptr) continue;
    // With rich text off, markup typed into a guild text shows as literal characters.
    if (engine::Text* text = input->textComponent()) text->SetRichText(false);
    input->SetTextWithoutNotify(StoredText(field));
    // Only the name is limited by characters while typing. Notice and intro get 0 here and are
    // measured in bytes by EndEditAsync.
    input->SetCharacterLimit(field == Field::Name ? ClanConstDataParser::GuildNameMaxLen() : 0);
    input->readOnly = true;
    EditMode(field) = false;
  }
  RefreshEditButtonsInteractable();
  if (GuildIcon* icon = _guildIcon.Get()) {
    // Stays empty for members other than the leader, so their icon has no click action. An icon
    // index of -1 stands for no guild.
    std::function<void(int32_t)> onClick;
    if (_isLeader) onClick = [this](int32_t) { OnFlagClicked(); };
    icon->Bind(guild != nullptr ? guild->IconIndex : -1, false, onClick);
  }
  _pendingJoinType.reset();
  if (engine::Toggle* toggle = _freeJoinToggle.Get())
    toggle->SetIsOnWithoutNotify(guild == nullptr || guild->JoinType == EGuildJoinType::FREE);
}

void GuildManagementPopup::RefreshEditButtonsInteractable() {
  for (Field field : {Field::Name, Field::Notice, Field::Intro}) GuildUtils::SetInteractable(EditButtonOf(field), !EditMode(field));
}

engine::Task<> GuildManagementPopup::BeginEditAsync(Field field) {
  if (EditMode(field)) co_return;
  // The join type goes out before the edit starts, because a guild update arriving during typing
  // would redraw the sheet and end the edit.
  co_await FlushPendingJoinTypeAsync();
  if (IsDestroyed()) co_return;
  if (field != Field::Name) {
    EnterEditMode(field);
    co_return;
  }
  engine::Ref<GuildManagementPopup> self(this);
  // Only the name asks first. This coroutine ends while the question is still open, so the
  // callback holds a reference and does nothing if the sheet is gone by then.
  ConfirmPopupUI::ShowConfirmPopup(
      LocalizationManager::GetLocalizedTextFormat("guild_name_change_confirm", ClanConstDataParser::NameChangeGemCost()),
      GuildUtils::Loc("confirm"), GuildUtils::Loc("cancel"), [self] {
        if (GuildManagementPopup* sheet = self.Get()) sheet->EnterEditMode(Field::Name);
      });
}

void GuildManagementPopup::EnterEditMode(Field field) {
  EditMode(field) = true;
  if (engine::InputField* input = InputOf(field)) {
    // The field starts blank instead of showing the stored text. Leaving a notice or intro blank
    // brings the stored text back.
    input->SetTextWithoutNotify({});
    input->readOnly = false;
    input->ActivateInputField();
  }
  GuildUtils::SetInteractable(EditButtonOf(field), false);
}

void GuildManagementPopup::RestoreStored(Field field) {
  if (engine::InputField* input = InputOf(field)) input->SetTextWithoutNotify(StoredText(field));
}

// Checks the typed text and closes the edit before anything is sent. Only the name is trimmed;
// notice and intro go out exactly as typed. A blank notice or intro fails without a toast, because
// failureKey stays empty, and the stored text returns.
engine::Task<> GuildManagementPopup::EndEditAsync(Field field) {
  engine::InputField* input = InputOf(field);
  const std::string typed = input != nullptr ? input->text() : std::string();
  std::string value = field == Field::Name ? social_ui::Trimmed(typed) : typed;
  std::string failureKey;
  bool passed = false;
  if (field == Field::Name) {
    passed = IsNameValid(value, failureKey);
  } else if (!value.empty()) {
    const int32_t limit = field == Field::Notice ? ClanConstDataParser::NoticeMaxByte() : ClanConstDataParser::IntroMaxByte();
    // The limit counts UTF-8 bytes, not letters: ten "é" take 20 bytes, so they would fail a limit
    // of 19.
    passed = TextByteValidator::IsWithinBytes(value, limit, &TextEncoding::UTF8());
    if (!passed) failureKey = field == Field::Notice ? "GUILD_INVALID_NOTICE" : "GUILD_INVALID_INTRO";
  }
  if (!passed && !failureKey.empty()) GuildUtils::Toast(failureKey);
  // Edit mode ends before the call, so a second end-edit event during the wait is ignored.
  EditMode(field) = false;
  if (input != nullptr) input->readOnly = true;
  RefreshEditButtonsInteractable();
  if (!passed) {
    RestoreStored(field);
    co_return;
  }
  co_await SendAsync(field, value);
}

// Takes the text by value so that it lives in the coroutine's frame across the waits. Every path
// that does not succeed while the sheet exists puts the stored text back.
engine::Task<> GuildManagementPopup::SendAsync(Field field, std::string value) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) {
    RestoreStored(field);
    co_return;
  }
  bool failed = false;
  const char* successKey = "guild_intro_changed";
  if (field == Field::Name) {
    // Checked before the call, so a name change the player cannot afford is never sent. If no
    // currency service is registered, the check is skipped and the call goes ahead.
    if (auto* currency = pellum::MainInstaller::TryResolve<ICurrencyService>();
        currency != nullptr && !currency->CanAfford(ECurrencyType::Gem, ClanConstDataParser::NameChangeGemCost(), true)) {
      RestoreStored(field);
      co_return;
    }
    auto reply = co_await guild->UpdateGuildNameAsync(value);
    failed = !reply || reply->hasError;
    if (failed) GuildUtils::ErrorToast(reply);
    successKey = "guild_name_changed";
  } else if (field == Field::Notice) {
    auto reply = co_await guild->UpdateNoticeAsync(value);
    failed = !reply || reply->hasError;
    if (failed) GuildUtils::ErrorToast(reply);
    successKey = "guild_notice_changed";
  } else {
    auto reply = co_await guild->UpdateIntroAsync(value);
    failed = !reply || reply->hasError;
    if (failed) GuildUtils::ErrorToast(reply);
  }
  // Error toasts come before this check because they need nothing from the popup, so a failure is
  // reported even after it is gone. The success toast appears only while it exists.
  if (IsDestroyed()) co_return;
  if (failed) {
    RestoreStored(field);
  } else {
    GuildUtils::Toast(successKey);
  }
}

void GuildManagementPopup::OnFlagClicked() {
  if (!_isLeader) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  const Guild* guild = CachedGuild();
  if (ui == nullptr) return;
  engine::Ref<GuildManagementPopup> self(this);
  // The picker may outlive this sheet, so its callback holds a reference and ignores the choice
  // once the sheet is gone.
  std::function<void(int32_t)> chosen = [self](int32_t index) {
    if (GuildManagementPopup* sheet = self.Get()) sheet->SendIconAsync(index).Forget();
  };
  ui->Show<GuildIconChoicePopup>(UIParams{guild != nullptr ? guild->IconIndex : -1, EGuildIconChoiceMode::Change, chosen});
}

engine::Task<> GuildManagementPopup::SendIconAsync(int32_t index) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  auto reply = co_await guild->UpdateGuildIconAsync(index);
  // Success needs no work here: the new flag is drawn when GuildUpdatedMessage triggers
  // ApplyGuildToView.
  if (!reply || reply->hasError) GuildUtils::ErrorToast(reply);
}

// Records the choice without sending it. In a FREE guild, switching off stores APPROVAL; switching
// on again matches the guild and clears it, so nothing is sent.
void GuildManagementPopup::OnJoinToggleChanged(bool isOn) {
  const EGuildJoinType wanted = isOn ? EGuildJoinType::FREE : EGuildJoinType::APPROVAL;
  if (wanted == CurrentJoinType()) {
    _pendingJoinType.reset();
  } else {
    _pendingJoinType = wanted;
  }
}

engine::Task<> GuildManagementPopup::FlushPendingJoinTypeAsync() {
  if (!_pendingJoinType) co_return;
  const EGuildJoinType value = *_pendingJoinType;
  // Taken out before the wait, so a second flush started meanwhile finds nothing and cannot send
  // the same change twice.
  _pendingJoinType.reset();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // Compared again because the guild's type may have changed since the toggle was touched.
  if (guild == nullptr || value == CurrentJoinType()) co_return;
  auto reply = co_await guild->UpdateJoinTypeAsync(value);
  if (reply && !reply->hasError) co_return;
  GuildUtils::ErrorToast(reply);
  if (IsDestroyed()) co_return;
  // After a refusal the toggle returns to the guild's actual type, without notification so that it
  // does not become a new pending choice.
  if (engine::Toggle* toggle = _freeJoinToggle.Get()) toggle->SetIsOnWithoutNotify(CurrentJoinType() == EGuildJoinType::FREE);
}

engine::Task<> GuildManagementPopup::OpenJoinRequestsAsync() {
  // Awaited so that the join type is settled before the review opens. Nothing after it uses this
  // popup's members, so no destroyed check is needed.
  co_await FlushPendingJoinTypeAsync();
  ScreenTypeRegistry::Show(ScreenNames::GUILD_JOIN_REQUEST_MANAGEMENT_POPUP);
}

engine::Task<> GuildManagementPopup::PrewarmJoinRequestsAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // Asks for the list only when the player has a guild and the cached list is no longer fresh.
  if (guild != nullptr && guild->HasGuild() && !guild->IsJoinRequestsFresh()) co_await guild->RefreshPendingJoinRequestsAsync();
}

engine::Task<> GuildManagementPopup::LeaveAsync() {
  co_await FlushPendingJoinTypeAsync();
  if (IsDestroyed()) co_return;
  ConfirmPopupUI::ShowConfirmPopup(GuildUtils::Loc(_isLeader ? "guild_leave_confirm_leader" : "guild_leave_confirm"),
                                   GuildUtils::Loc("confirm"), GuildUtils::Loc("cancel"), [] {
                                     // Captures nothing, since captures would not outlive this
                                     // callback while the coroutine waits. The manager is looked
                                     // up only after confirmation, and the sheet may be gone by
                                     // then. On success GuildLeftMessage hides the sheet, so only
                                     // a failure is handled here.
                                     auto leave = []() -> engine::Task<> {
                                       GuildManager* guild = FindManagerQuietly<GuildManager>();
                                       if (guild == nullptr) co_return;
                                       auto reply = co_await guild->LeaveGuildAsync();
                                       if (!reply || reply->hasError) GuildUtils::ErrorToast(reply);
                                     };
                                     leave().Forget();
                                   });
}

engine::Task<> GuildManagementPopup::CloseAsync() {
  // Hiding waits for the reply and happens even if the join type was refused. The UI manager is
  // looked up after the wait, so no older pointer is used.
  co_await FlushPendingJoinTypeAsync();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildManagementPopup>();
}

}  // namespace game
