/*
 * Drives the guild lobby screen from opening to closing. Opened fills the header from the cached
 * guild, binds the buttons and the chat panel, subscribes to the guild messages, collapses the
 * chat and starts the walking figures; Closed undoes the bindings, stops the figures and switches
 * the music back. In between, a click plays its sound and opens a screen, directly or through a
 * coroutine that first loads stale or absent data behind the loading popup. The managers are
 * looked up at each use and may be absent, in which case the action usually just ends. _subscribed
 * and _isChatExpanded are the state kept between calls.
 */
#include "game/social/guild/ui/hall/GuildLobbyUI.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/social/guild/ui/chat/GuildChatPanel.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderer.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildLobbyUI::OnCreate() {
  UIBase::OnCreate();
  // On the popup layer like the other tab screens, so the guild's popups open above it.
  uiPosition = eUIPosition::Popup;
}

void GuildLobbyUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // A chat root that was left inactive is switched on here, since SetChatExpanded changes its
  // height but not its active state.
  if (engine::RectTransform* root = _guildChatRoot.Get(); root != nullptr && !root->gameObject()->activeSelf())
    root->gameObject()->SetActive(true);
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // This is whatever guild is cached at the moment, possibly none; a later GuildUpdatedMessage
  // fills the header again through OnGuildUpdated.
  ApplyHeader(guild != nullptr ? guild->CachedMyGuild().get() : nullptr);
  GuildUtils::BindButton(_hallButton.Get(), [this] { OnHallClicked(); });
  GuildUtils::BindButton(_raidButton.Get(), [this] { OnRaidClicked(); });
  GuildUtils::BindButton(_missionButton.Get(), [this] { OnQuestClicked(); });
  GuildUtils::BindButton(_supplyButton.Get(), [this] { OnDiscountClicked(); });
  GuildUtils::BindButton(_shopButton.Get(), [this] { OnShopClicked(); });
  GuildUtils::BindButton(_minionCoopButton.Get(), [this] { OnMinionCoopClicked(); });
  GuildUtils::BindButton(_chatBackdropButton.Get(), [this] { CollapseChat(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
  // This block has to run before the SetChatExpanded call below, which passes the collapsed state
  // on only to a panel that is already bound.
  if (GuildChatPanel* panel = _chatPanel.Get()) {
    panel->OnExpandRequested = [this] { ExpandChat(); };
    panel->OnCollapseRequested = [this] { CollapseChat(); };
    panel->BindLifecycle();
  }
  // The flag keeps a second Opened without a Closed in between from subscribing twice. If no
  // broker can be resolved it stays false, so the next opening tries again.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker != nullptr && !_subscribed) {
    broker->Subscribe<GuildLeftMessage>(this, &GuildLobbyUI::OnGuildLeft);
    broker->Subscribe<GuildUpdatedMessage>(this, &GuildLobbyUI::OnGuildUpdated);
    _subscribed = true;
  }
  // Every opening starts collapsed, the bound panel told so too.
  SetChatExpanded(false, true);
  StartWanderers();
  AudioUtils::PlayBGM(GuildLobbyBGM, true, 1.0f).Forget();
  // Not awaited: the lobby is usable at once while the guild's data loads behind it.
  if (guild != nullptr) guild->PrewarmLobbyDataAsync().Forget();
}

void GuildLobbyUI::Closed(const UIParams& param) {
  AudioUtils::PlayBGM(MainLobbyBGM, true, 1.0f).Forget();
  if (GuildLobbyMemberWanderer* wanderer = _memberWanderer.Get()) wanderer->Stop();
  // Only the flag is reset here; the chat root keeps its height until the next Opened, whose
  // forced collapse sets it whatever the flag says.
  _isChatExpanded = false;
  if (GuildChatPanel* panel = _chatPanel.Get()) {
    panel->UnbindLifecycle();
    panel->OnExpandRequested = nullptr;
    panel->OnCollapseRequested = nullptr;
  }
  for (const auto& button : {_hallButton, _raidButton, _missionButton, _supplyButton, _shopButton, _minionCoopButton,
                             _chatBackdropButton, _closeButton})
    GuildUtils::UnbindButton(button.Get());
  Unsubscribe();
  UIBase::Closed(param);
}

// Covers a lobby destroyed without Closed having run. After a normal close _subscribed is already
// false and this does nothing.
void GuildLobbyUI::OnDestroy() { Unsubscribe(); }

void GuildLobbyUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildUpdatedMessage>(this);
  }
  _subscribed = false;
}

// A null guild blanks both texts and disables the flag image. Otherwise the level is written as,
// for example, "Lv.12" for level 12.
void GuildLobbyUI::ApplyHeader(const Guild* guild) {
  if (guild == nullptr) {
    GuildUtils::SetText(_guildNameText.Get(), {});
    GuildUtils::SetText(_guildLevelText.Get(), {});
    if (engine::Image* flag = _guildIconImage.Get()) flag->SetEnabled(false);
    return;
  }
  GuildUtils::BindFlag(guild->IconIndex, _guildIconImage.Get());
  GuildUtils::SetPlainText(_guildNameText.Get(), guild->Name);
  GuildUtils::SetText(_guildLevelText.Get(), engine::Format("Lv.{0}", guild->Level));
}

// Runs on opening and again on each GuildUpdatedMessage. Begin replaces all figures, so an update
// makes the members spawn anew instead of walking on. Without a wanderer, a manager or a cached
// guild it returns and leaves the present figures as they are.
void GuildLobbyUI::StartWanderers() {
  GuildLobbyMemberWanderer* wanderer = _memberWanderer.Get();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (wanderer == nullptr || guild == nullptr || !guild->CachedMyGuild()) return;
  const std::string me = GuildUtils::MyGamerId();
  // The own id is handed over only while a ServerManager exists; otherwise nullopt says that the
  // player's id is not known, which differs from passing an empty id.
  wanderer->Begin(guild->CachedMyGuild()->Members, FindManagerQuietly<ServerManager>() != nullptr
                                                       ? std::optional<std::string>(me)
                                                       : std::nullopt);
}

// An unforced call that would not change the state returns early. Opened needs force because the
// flag is already false then, and the height, backdrop and panel would otherwise not be brought
// into line with it. The width is kept; only the height moves between 100 and 2400.
void GuildLobbyUI::SetChatExpanded(bool expanded, bool force) {
  if (!force && expanded == _isChatExpanded) return;
  _isChatExpanded = expanded;
  if (engine::RectTransform* root = _guildChatRoot.Get())
    root->SetSizeDelta({root->sizeDelta().x, expanded ? ExpandedChatHeight : CollapsedChatHeight});
  if (engine::Button* backdrop = _chatBackdropButton.Get()) backdrop->gameObject()->SetActive(expanded);
  if (GuildChatPanel* panel = _chatPanel.Get(); panel != nullptr && panel->IsBound()) panel->SetExpanded(expanded);
}

void GuildLobbyUI::ExpandChat() { SetChatExpanded(true, false); }

// Reached from the backdrop and from the panel's own request. A locked panel keeps the chat open;
// the collapse in Opened goes straight to SetChatExpanded and so ignores the lock.
void GuildLobbyUI::CollapseChat() {
  if (GuildChatPanel* panel = _chatPanel.Get(); panel != nullptr && panel->IsLocked()) return;
  SetChatExpanded(false, false);
}

void GuildLobbyUI::OnHallClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenHallAsync().Forget();
}

void GuildLobbyUI::OnRaidClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenByName(ScreenNames::GUILD_RAID_LOBBY_UI);
}

void GuildLobbyUI::OnQuestClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenMissionAsync().Forget();
}

void GuildLobbyUI::OnDiscountClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenDiscount();
}

void GuildLobbyUI::OnShopClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenByName(ScreenNames::GUILD_SHOP_POPUP);
}

void GuildLobbyUI::OnMinionCoopClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  OpenPersonnelOffice();
}

void GuildLobbyUI::OpenPersonnelOffice() { OpenByName(ScreenNames::GUILD_PERSONNEL_OFFICE_UI); }

// With today's state cached, the popup opens at once on that state and the refresh follows
// unawaited. Without it, the popup has to wait for the load in OpenDiscountColdAsync.
void GuildLobbyUI::OpenDiscount() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildDiscountModule* discount = guild != nullptr ? guild->Discount() : nullptr;
  if (discount == nullptr) return;
  if (discount->CachedToday()) {
    OpenByName(ScreenNames::GUILD_DISCOUNT_POPUP);
    discount->RefreshTodayAsync().Forget();
    return;
  }
  OpenDiscountColdAsync().Forget();
}

// Touches nothing of the lobby after the wait: an open that completes after the lobby closed
// still opens the popup.
engine::Task<> GuildLobbyUI::OpenDiscountColdAsync() {
  // Looked up and checked again, because this method is public and can be called without going
  // through OpenDiscount.
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildDiscountModule* discount = guild != nullptr ? guild->Discount() : nullptr;
  if (discount == nullptr) co_return;
  // The flag lives in this coroutine's frame, so the lambda can write it by reference while the
  // load is awaited here. It stays false unless the refresh reports success.
  bool loaded = false;
  auto load = [&loaded, discount]() -> engine::Task<> { loaded = co_await discount->RefreshTodayAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync({}, load);
  if (!loaded) {
    GuildUtils::Toast(DiscountLoadFailedKey, ToastDuration);
    co_return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_DISCOUNT_POPUP);
}

// A fresh cache opens the hall without any wait. After a refresh the outcome is judged by whether
// a guild is cached, not by the refresh's result: if the refresh fails but an older guild is still
// held, the hall opens on that one, and the toast appears only when there is none.
engine::Task<> GuildLobbyUI::OpenHallAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  if (!guild->IsMyGuildCacheFresh()) {
    auto refresh = [guild] { return guild->RefreshMyGuildAsync(); };
    co_await GuildUtils::BehindLoadingPopupAsync({}, refresh);
    // The manager may have gone during the wait, so the earlier pointer is replaced by a new
    // lookup before it is used.
    guild = FindManagerQuietly<GuildManager>();
    if (guild == nullptr) co_return;
  }
  if (guild->CachedMyGuild()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GuildHallUI>();
  } else {
    GuildUtils::Toast(LoadFailedKey, ToastDuration);
  }
}

// The missions over a fresh status: a stale one is loaded behind the loading popup first, and
// one that cannot be loaded opens nothing.
engine::Task<> GuildLobbyUI::OpenMissionAsync() {
  if (FindManagerQuietly<GuildManager>() == nullptr) co_return;
  GuildQuestModule* quests = GuildQuestModule::Current();
  if (quests == nullptr) co_return;
  // Unlike the hall, a stale status is not good enough here: EnsureFreshAsync must report success
  // or the method ends with the toast.
  if (!quests->IsCacheFresh()) {
    bool loaded = false;
    auto load = [&loaded, quests]() -> engine::Task<> { loaded = co_await quests->EnsureFreshAsync(); };
    co_await GuildUtils::BehindLoadingPopupAsync({}, load);
    if (!loaded) {
      GuildUtils::Toast(LoadFailedKey, ToastDuration);
      co_return;
    }
  }
  OpenByName(ScreenNames::GUILD_MISSION_POPUP);
}

void GuildLobbyUI::OpenByName(const char* screen) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, screen);
}

void GuildLobbyUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  CloseLobby();
}

// Shared by the close button and by GuildLeftMessage. The tabs are reset after the hide, and only
// if the tab bar is open; the cast passes a null through, so a closed bar is skipped.
void GuildLobbyUI::CloseLobby() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  ui->Hide<GuildLobbyUI>();
  if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
}

// The header takes the guild carried by the message, while StartWanderers reads its members from
// the manager's cache.
void GuildLobbyUI::OnGuildUpdated(const GuildUpdatedMessage& message) {
  ApplyHeader(message.Guild.get());
  StartWanderers();
}

void GuildLobbyUI::OnGuildLeft(const GuildLeftMessage&) { CloseLobby(); }

}  // namespace game
