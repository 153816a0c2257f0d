/*
 * Shows one guild with its header and member rows: the player's own from the manager's cache, or
 * another one passed as the first parameter and kept as a copy. ReadMode settles which before
 * anything is drawn, and ShownGuild then supplies the data to Refresh. Guild messages cause a full
 * redraw, but only for the player's own guild. Tapping a row stores it in _activeSlot and opens
 * the member panel, whose info and kick buttons act on that slot, so every redraw closes the panel
 * before the rows are replaced.
 */
#include "game/social/guild/ui/hall/GuildHallUI.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>

#include "engine/object/Object.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/server/records/RankingRecords.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/hall/GuildMemberSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildHallUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildHallUI::ReadMode(const UIParams& param) {
  // Cleared first, so that showing the screen without a guild parameter returns to the player's
  // own guild.
  _otherGuild.reset();
  // The pointer form of any_cast yields null for another type instead of throwing, so an unrelated
  // first parameter also means the own guild.
  if (!param.empty())
    if (const auto* guild = std::any_cast<Guild>(&param[0])) _otherGuild = *guild;
}

void GuildHallUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Has to precede the drawing and the owner controls below, which depend on whose guild is shown.
  ReadMode(param);
  GuildUtils::BindButton(_managementButton.Get(), [] { ScreenTypeRegistry::Show(ScreenNames::GUILD_MANAGEMENT_POPUP); });
  GuildUtils::BindButton(_rankingButton.Get(), [this] { OpenRankingAsync().Forget(); });
  GuildUtils::BindButton(_uidCopyButton.Get(), [this] {
    // Looked up at the tap, so the copied id belongs to the guild on show even if the screen was
    // shown again with another one.
    if (const Guild* guild = ShownGuild()) GuildUtils::CopyGuildUidToClipboard(guild->GuildIdx);
  });
  GuildUtils::BindButton(_closeButton.Get(), [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildHallUI>();
  });
  GuildUtils::BindButton(_buffButton.Get(), [] { ScreenTypeRegistry::Show(ScreenNames::GUILD_LEVEL_DETAIL_POPUP); });
  GuildUtils::BindButton(_bgCloseButton.Get(), [this] { CloseMemberPanel(); });
  GuildUtils::BindButton(_memberInfoButton.Get(), [this] { OnMemberInfoClicked(); });
  GuildUtils::BindButton(_memberKickButton.Get(), [this] { OnMemberKickClicked(); });
  CloseMemberPanel();
  Subscribe();
  ApplyOwnerControls();
  Refresh();
  if (IsOtherGuild()) return;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // Fetched ahead without waiting, so that OpenRankingAsync can often skip its loading popup. It
  // is needed only for a player who has a guild and whose ranking is out of date.
  if (guild != nullptr && guild->HasGuild() && !guild->IsRankingFresh()) guild->RefreshGuildRankingAsync().Forget();
}

// Buttons and subscriptions from Opened remain in place; only the guild on show may have changed.
void GuildHallUI::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  ReadMode(param);
  CloseMemberPanel();
  ApplyOwnerControls();
  Refresh();
}

void GuildHallUI::Closed(const UIParams& param) {
  for (const auto& button : {_managementButton, _rankingButton, _uidCopyButton, _closeButton, _buffButton, _bgCloseButton,
                             _memberInfoButton, _memberKickButton})
    GuildUtils::UnbindButton(button.Get());
  Unsubscribe();
  ClearRows();
  // Releases the copied guild, so the next opening does not start from it.
  _otherGuild.reset();
  UIBase::Closed(param);
}

void GuildHallUI::OnDestroy() { Unsubscribe(); }

void GuildHallUI::Subscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Opening again must not add a second set of handlers, and without a broker the flag stays false
  // so that a later opening can try again.
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<GuildLeftMessage>(this, std::function<void(const GuildLeftMessage&)>([this](const GuildLeftMessage&) {
                                        // Another guild's page does not depend on the player's
                                        // membership, so it stays open.
                                        if (IsOtherGuild()) return;
                                        UIManager* ui = FindManagerQuietly<UIManager>();
                                        if (ui == nullptr) return;
                                        ui->Hide<GuildHallUI>();
                                        // With the guild gone, the tabs return to the lobby. The
                                        // cast gives null when the tab bar is not open, and the
                                        // step is skipped.
                                        if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>()))
                                          tabs->ResetToLobbyTab();
                                      }));
  broker->Subscribe<GuildUpdatedMessage>(
      this, std::function<void(const GuildUpdatedMessage&)>([this](const GuildUpdatedMessage&) { OnOwnGuildChanged(); }));
  broker->Subscribe<GuildMemberJoinedMessage>(
      this, std::function<void(const GuildMemberJoinedMessage&)>([this](const GuildMemberJoinedMessage&) { OnOwnGuildChanged(); }));
  broker->Subscribe<GuildMemberLeftMessage>(
      this, std::function<void(const GuildMemberLeftMessage&)>([this](const GuildMemberLeftMessage&) { OnOwnGuildChanged(); }));
  broker->Subscribe<GuildLeaderChangedMessage>(
      this, std::function<void(const GuildLeaderChangedMessage&)>([this](const GuildLeaderChangedMessage&) { OnOwnGuildChanged(); }));
  _subscribed = true;
}

void GuildHallUI::Unsubscribe() {
  // Runs on closing and again on destruction; the flag makes the second call do nothing.
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildUpdatedMessage>(this);
    broker->Unsubscribe<GuildMemberJoinedMessage>(this);
    broker->Unsubscribe<GuildMemberLeftMessage>(this);
    broker->Unsubscribe<GuildLeaderChangedMessage>(this);
  }
  _subscribed = false;
}

void GuildHallUI::OnOwnGuildChanged() {
  // These messages concern the player's own guild, and a copy of another guild would not change
  // with them.
  if (!IsOtherGuild()) Refresh();
}

// Management, buffs and the ranking make sense only for the player's own guild, so they are hidden
// on another guild's page.
void GuildHallUI::ApplyOwnerControls() {
  const bool own = !IsOtherGuild();
  GuildUtils::SetShown(_ownerControlsRoot.Get(), own);
  GuildUtils::SetShown(_buffRoot.Get(), own);
  if (engine::Button* ranking = _rankingButton.Get()) ranking->gameObject()->SetActive(own);
}

// The panel, its background button and the active slot are reset together; a slot left behind
// could make the next tap act on the wrong member.
void GuildHallUI::CloseMemberPanel() {
  GuildUtils::SetShown(_memberPanel.Get(), false);
  if (engine::Button* bg = _bgCloseButton.Get()) bg->gameObject()->SetActive(false);
  _activeSlot.Reset();
}

// The pointer is not owned by the caller and leads into either the copy or the cache, so use it at
// once and do not store it. It is null when the player has no cached guild.
const Guild* GuildHallUI::ShownGuild() const {
  if (_otherGuild) return &*_otherGuild;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
}

void GuildHallUI::Refresh() {
  // Comes first because RebuildRows destroys the row that the open panel refers to.
  CloseMemberPanel();
  const Guild* guild = ShownGuild();
  DrawHeader(guild);
  RebuildRows(guild);
}

void GuildHallUI::DrawHeader(const Guild* guild) {
  if (guild == nullptr) {
    GuildUtils::SetText(_combatPowerText.Get(), {});
    GuildUtils::SetText(_introText.Get(), {});
    FitIntroRoom(false);
    GuildUtils::SetText(_uidText.Get(), {});
    GuildUtils::SetText(_memberCountText.Get(), {});
    GuildUtils::BindLevelExp(nullptr, _levelText.Get(), _expText.Get(), _expSlider.Get());
    return;
  }
  GuildUtils::SetPlainText(_guildName.Get(), guild->Name);
  if (GuildIcon* flag = _flagIcon.Get()) flag->Bind(guild->IconIndex);
  GuildUtils::SetText(_combatPowerText.Get(), GuildUtils::FormatCombatPower(guild->DailyCombatPowerTotal));
  GuildUtils::SetPlainText(_introText.Get(), guild->Intro);
  // An intro made only of spaces, tabs or line breaks counts as none, so its room collapses as for
  // an empty one.
  FitIntroRoom(guild->Intro.find_first_not_of(" \t\r\n") != std::string::npos);
  GuildUtils::SetText(_uidText.Get(), engine::Format("#{0}", guild->GuildIdx));
  GuildUtils::BindLevelExp(guild, _levelText.Get(), _expText.Get(), _expSlider.Get());
}

// Resizes the intro's area and lets FitPanelAroundArea adapt the parent around it. Nothing happens
// unless the text sits in a RectTransform parent.
void GuildHallUI::FitIntroRoom(bool hasIntro) {
  engine::Text* intro = _introText.Get();
  engine::RectTransform* room = intro != nullptr ? intro->rectTransform() : nullptr;
  auto* body = room != nullptr ? dynamic_cast<engine::RectTransform*>(room->parent()) : nullptr;
  if (body == nullptr) return;
  // A negative value means not measured yet. The height must be taken before the first collapse,
  // or zero would be remembered: with 80 measured, an empty intro sets 0 and a later one restores
  // 80.
  if (_introHeight < 0.0f) _introHeight = room->sizeDelta().y;
  const float wanted = hasIntro ? _introHeight : 0.0f;
  // Skipped when the height already fits, so repeated refreshes do not adjust the parent again.
  if (room->sizeDelta().y != wanted) FitPanelAroundArea(*body, *room, wanted);
}

void GuildHallUI::ClearRows() {
  for (const auto& slot : _spawnedSlots)
    if (GuildMemberSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
  // The active slot may be one of the rows just destroyed.
  _activeSlot.Reset();
}

void GuildHallUI::RebuildRows(const Guild* guild) {
  ClearRows();
  const int32_t count = guild != nullptr ? static_cast<int32_t>(guild->Members.size()) : 0;
  // Without a guild the count reads 0 and the place of the maximum is left empty.
  GuildUtils::SetText(_memberCountText.Get(),
                      guild != nullptr ? LocalizationManager::GetLocalizedTextFormat("clan_manage_member_count", count,
                                                                                     guild->MaxMemberCount)
                                       : LocalizationManager::GetLocalizedTextFormat("clan_manage_member_count", count,
                                                                                     std::string()));
  // The old rows are already gone, so an empty or missing guild only needs the label.
  if (count == 0) {
    GuildUtils::SetShown(_emptyLabel.Get(), true);
    return;
  }
  if (!_slotContent || !_memberSlotTemplate) {
    RLog::LogError("[GuildHallUI] 멤버 슬롯 부모 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  GuildUtils::SetShown(_emptyLabel.Get(), false);
  const std::string me = GuildUtils::MyGamerId();
  // Sorted as a copy, because the guild's own list is read-only here and must keep its order.
  std::vector<GuildMember> members = guild->Members;
  // CompareMembers gives a signed result, and a negative one puts the first member ahead. The
  // stable sort keeps members that compare equal in their original order.
  std::stable_sort(members.begin(), members.end(),
                   [](const GuildMember& a, const GuildMember& b) { return GuildUtils::CompareMembers(a, b) < 0; });
  for (const GuildMember& member : members) {
    engine::GameObject* row = engine::Object::Instantiate(*_memberSlotTemplate, _slotContent->transform());
    row->SetName(SLOT_NAME_PREFIX + member.GamerId);
    auto* slot = row->GetComponent<GuildMemberSlot>();
    // A template without the slot component gives a row that cannot be bound, so it is destroyed
    // at once and never listed.
    if (slot == nullptr) {
      engine::Object::Destroy(row);
      continue;
    }
    slot->Bind(member, me, [this](GuildMemberSlot* tapped) { OnSlotClicked(tapped); });
    // Listed so that ClearRows can destroy it; a row left out would stay on screen after the next
    // refresh.
    _spawnedSlots.emplace_back(slot);
  }
}

void GuildHallUI::OnSlotClicked(GuildMemberSlot* slot) {
  if (slot == nullptr || !slot->Member()) return;
  engine::GameObject* panel = _memberPanel.Get();
  // A second tap on the same row closes its panel, while a tap on another row moves the panel
  // there. The panel must really be showing for the tap to count as a close.
  if (slot == _activeSlot.Get() && panel != nullptr && panel->activeSelf()) {
    CloseMemberPanel();
    return;
  }
  _activeSlot.Reset(slot);
  if (panel != nullptr) {
    // Placed at the tapped row's anchor, before it is shown.
    if (engine::RectTransform* anchor = slot->PanelAnchor()) panel->transform()->SetPosition(anchor->position());
    panel->SetActive(true);
  }
  if (engine::Button* bg = _bgCloseButton.Get()) bg->gameObject()->SetActive(true);
  if (engine::Button* kick = _memberKickButton.Get()) {
    bool leader = false;
    if (!IsOtherGuild()) {
      GuildManager* guild = FindManagerQuietly<GuildManager>();
      const std::string me = GuildUtils::MyGamerId();
      // Kicking is offered only to the leader of the own guild. An empty own id is ruled out
      // first, as it would otherwise equal an empty leader id.
      leader = guild != nullptr && guild->CachedMyGuild() && !me.empty() && me == guild->CachedMyGuild()->LeaderGamerId;
    }
    kick->gameObject()->SetActive(leader);
  }
}

void GuildHallUI::OnMemberInfoClicked() {
  GuildMemberSlot* slot = _activeSlot.Get();
  if (slot == nullptr || !slot->Member()) {
    CloseMemberPanel();
    return;
  }
  // Copied before the panel closes, so that what follows no longer depends on the row or its slot.
  const GuildMember member = *slot->Member();
  CloseMemberPanel();
  GuildUtils::ShowPlayerDetail(GuildUtils::PlayerDetailEntry(member.GamerId, member.NickName, member.ProfileBorder,
                                                             member.ProfileIcon, member.Level, member.CombatPower));
}

void GuildHallUI::OnMemberKickClicked() {
  GuildMemberSlot* slot = _activeSlot.Get();
  if (slot == nullptr || !slot->Member()) {
    CloseMemberPanel();
    return;
  }
  // The confirm callback may run long after this, when a refresh has already replaced the row, so
  // it carries the id itself and neither the slot nor this screen.
  const std::string gamerId = slot->Member()->GamerId;
  CloseMemberPanel();
  ConfirmPopupUI::ShowConfirmPopup(GuildUtils::Loc("guild_kick_confirm_simple"), GuildUtils::Loc("confirm"),
                                   GuildUtils::Loc("cancel"), [gamerId] { KickAsync(gamerId).Forget(); });
}

// The id is taken by value because the coroutine outlives the callback that started it. Nothing is
// redrawn here; the rows change when one of the subscribed guild messages arrives.
engine::Task<> GuildHallUI::KickAsync(std::string gamerId) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  auto reply = co_await guild->KickMemberAsync(gamerId);
  // No reply at all is treated like an error reply.
  if (!reply || reply->hasError) {
    GuildUtils::ErrorToast(reply);
  } else {
    GuildUtils::Toast("guild_kick_success");
  }
}

engine::Task<> GuildHallUI::OpenRankingAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  if (!guild->IsRankingFresh()) {
    auto refresh = [guild] { return guild->RefreshGuildRankingAsync(); };
    co_await GuildUtils::BehindLoadingPopupAsync({}, refresh);
    // Looked up again, since the manager may have gone away while the refresh was awaited.
    guild = FindManagerQuietly<GuildManager>();
    if (guild == nullptr) co_return;
    // The outcome is judged by whether a ranking is cached, which also guards the dereference
    // below.
    if (!guild->CachedRanking()) {
      GuildUtils::Toast(GuildErrorMessage::Resolve());
      co_return;
    }
  }
  ScreenTypeRegistry::Show(ScreenNames::GUILD_RANKING_POPUP, UIParams{*guild->CachedRanking()});
}

}  // namespace game
