/*
 * Lists guilds as rows and runs the join, cancel, search and create actions started from them.
 * Opened binds the buttons, the search handler and the broker subscription, then fetches the list;
 * Closed undoes the bindings. The server list and a search result both replace the content of
 * _spawnedSlots and then refit the panel. Row actions run as detached tasks that hold a Ref to
 * their row and check it after the reply. A completed join is not handled where it was requested
 * but in OnGuildJoined, when the message arrives.
 */
#include "game/social/guild/ui/management/GuildJoinPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildCreatePopup.h"
#include "game/social/guild/ui/GuildEntryRouter.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/management/GuildJoinSlot.h"
#include "game/social/guild/ui/management/GuildNicknameGate.h"
#include "game/social/guild/ui/management/GuildSearchComponent.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildJoinPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildJoinPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindButtons();
  if (GuildSearchComponent* search = _searchComponent.Get()) {
    // Removing first keeps a single handler even if Opened runs again without a Closed between;
    // otherwise one search would be applied twice.
    search->OnSearchResult.RemoveAll(this);
    search->OnSearchResult.Add(this, [this](const std::optional<GuildDoc>& doc) { OnSearchResult(doc); });
  }
  SubscribeMessages();
  RefreshAsync().Forget();
}

void GuildJoinPopup::Closed(const UIParams& param) {
  UnbindButtons();
  if (GuildSearchComponent* search = _searchComponent.Get()) search->OnSearchResult.RemoveAll(this);
  UnsubscribeMessages();
  UIBase::Closed(param);
}

void GuildJoinPopup::OnDestroy() {
  // Covers destruction without a Closed before it; after a normal close _subscribed is false and
  // this call does nothing.
  UnsubscribeMessages();
  ClearSlots();
}

void GuildJoinPopup::BindButtons() {
  GuildUtils::BindButton(_quickJoinButton.Get(), [this] { OnQuickJoinClicked(); });
  GuildUtils::BindButton(_createButton.Get(), [this] { OnCreateClicked(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
}

void GuildJoinPopup::UnbindButtons() {
  GuildUtils::UnbindButton(_quickJoinButton.Get());
  GuildUtils::UnbindButton(_createButton.Get());
  GuildUtils::UnbindButton(_closeButton.Get());
}

void GuildJoinPopup::SubscribeMessages() {
  // _subscribed is set only once a broker was found, so an opening without one leaves the next
  // opening free to try again, and a second call cannot subscribe twice.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker != nullptr && !_subscribed) {
    broker->Subscribe<GuildJoinedMessage>(this, &GuildJoinPopup::OnGuildJoined);
    _subscribed = true;
  }
}

void GuildJoinPopup::UnsubscribeMessages() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildJoinedMessage>(this);
  _subscribed = false;
}

engine::Task<> GuildJoinPopup::RefreshAsync() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  // Stays empty when the call throws. ApplyList treats that like a failed reply and shows no rows,
  // so the exception ends here in the log.
  std::optional<ServerResponse<GuildListServerResponse>> reply;
  try {
    reply = co_await server->ListServerGuildsAsync();
  } catch (...) {
    RLog::LogException(std::current_exception());
  }
  // The popup may have been destroyed while the call was out; members must not be touched before
  // this test.
  if (IsDestroyed()) co_return;
  ApplyList(reply);
}

void GuildJoinPopup::ApplyList(const std::optional<ServerResponse<GuildListServerResponse>>& reply) {
  ClearSlots();
  // The order of these tests matters: the later ones dereference reply and its data and rely on
  // Succeeded having passed.
  if (GuildUtils::Succeeded(reply) && reply->data->guilds && !reply->data->guilds->empty()) {
    if (!_slotContent || !_slotTemplate) {
      RLog::LogError("[GuildJoinPopup] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    } else {
      for (const std::optional<GuildDoc>& doc : *reply->data->guilds)
        if (doc) SpawnSlot(doc->ToListEntry());
    }
  }
  FitPanelToSlots();
}

void GuildJoinPopup::OnSearchResult(const std::optional<GuildDoc>& guildDoc) {
  // The result replaces the whole list. An empty one, when nothing was found, leaves no rows and
  // shrinks the panel to its least height.
  ClearSlots();
  if (guildDoc) {
    if (!_slotContent || !_slotTemplate) {
      RLog::LogError("[GuildJoinPopup] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    } else {
      SpawnSlot(guildDoc->ToListEntry());
    }
  }
  FitPanelToSlots();
}

void GuildJoinPopup::FitPanelToSlots() {
  engine::GameObject* content = _slotContent.Get();
  auto* list = content != nullptr ? content->GetComponent<engine::RectTransform>() : nullptr;
  auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
  if (panel == nullptr) return;
  // Read once, before the first fit, so the built height stays the upper bound. Reading it again
  // after a fit would take the shrunken height as the new maximum.
  if (_fullListHeight <= 0.0f) _fullListHeight = list->sizeDelta().y;
  std::vector<const engine::RectTransform*> rows;
  for (const engine::Ref<GuildJoinSlot>& slot : _spawnedSlots)
    if (const GuildJoinSlot* row = slot.Get()) rows.push_back(row->gameObject()->GetComponent<engine::RectTransform>());
  const auto* layout = content->GetComponent<engine::VerticalLayoutGroup>();
  // The height is clamped between one row's room and the built height. With a built height of 800,
  // rows of 100 give 170, rows of 500 give 500 and rows of 1000 give 800. With a built height of
  // 120 the lower bound drops to 120 too, because std::clamp needs its low bound not above its
  // high one.
  const float rowsHeight = StackedRowsHeight(rows, layout != nullptr ? layout->spacing : 0.0f);
  // A short list (one found guild, or none) keeps a row's room; the search and foot buttons stay.
  FitPanelAroundArea(*panel, *list, std::clamp(rowsHeight, std::min(MIN_LIST_HEIGHT, _fullListHeight), _fullListHeight));
}

void GuildJoinPopup::ClearSlots() {
  for (const engine::Ref<GuildJoinSlot>& slot : _spawnedSlots)
    if (GuildJoinSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildJoinPopup::SpawnSlot(const GuildListEntry& entry) {
  // Template and container are dereferenced unchecked; both callers test them first.
  engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
  row->SetName(SLOT_NAME_PREFIX + std::to_string(entry.GuildIdx));
  auto* slot = row->GetComponent<GuildJoinSlot>();
  // A template without the slot component gives a row that cannot be bound, so it is removed again
  // rather than left blank in the list.
  if (slot == nullptr) {
    engine::Object::Destroy(row);
    return;
  }
  slot->Bind(
      entry, [this](GuildJoinSlot* s, const GuildListEntry& e) { OnSlotJoinClicked(s, e); },
      [this](GuildJoinSlot* s, const GuildListEntry& e) { OnSlotCancelClicked(s, e); },
      [this](const GuildListEntry& e) { OnSlotShowDetailClicked(e); });
  _spawnedSlots.emplace_back(slot);
}

void GuildJoinPopup::OnQuickJoinClicked() {
  // The gate's callback holds a Ref instead of this and checks it when it runs, so nothing is
  // started on a popup that is gone.
  engine::Ref<GuildJoinPopup> self(this);
  GuildNicknameGate::Require([self] {
    if (GuildJoinPopup* popup = self.Get()) popup->DoQuickJoinAsync().Forget();
  });
}

engine::Task<> GuildJoinPopup::DoQuickJoinAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  auto reply = co_await guild->QuickJoinAsync({});
  // Success needs no step here: GuildJoinedMessage closes the popup.
  if (!reply || reply->hasError) GuildUtils::ErrorToast(reply);
}

void GuildJoinPopup::OnCreateClicked() {
  GuildNicknameGate::Require([] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GuildCreatePopup>();
  });
}

void GuildJoinPopup::OnCloseClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  ui->Hide<GuildJoinPopup>();
  // dynamic_cast passes null through, so one test covers both a null result and a panel of another
  // type.
  if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
}

void GuildJoinPopup::OnSlotJoinClicked(GuildJoinSlot* slot, const GuildListEntry& entry) {
  if (slot == nullptr) return;
  engine::Ref<GuildJoinPopup> self(this);
  engine::Ref<GuildJoinSlot> row(slot);
  // The entry is captured by value because the callback may outlive the reference the row passed
  // in.
  GuildNicknameGate::Require([self, row, entry] {
    if (GuildJoinPopup* popup = self.Get()) popup->DoJoinAsync(row, entry).Forget();
  });
}

engine::Task<> GuildJoinPopup::DoJoinAsync(engine::Ref<GuildJoinSlot> slot, GuildListEntry entry) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  std::optional<ServerResponse<GuildJoinResponse>> reply;
  // The lambda is a coroutine that reads its captures from the closure object and writes into
  // reply by reference. Both call and reply are locals of this coroutine, so they live across the
  // await below; a temporary closure might not.
  auto call = [&reply, guild, idx = entry.GuildIdx]() -> engine::Task<> { reply = co_await guild->JoinGuildAsync(idx, {}); };
  co_await GuildUtils::BehindLoadingPopupAsync(LocalizationManager::GetLocalizedText("guild_loading"), call);
  if (!reply || reply->hasError) {
    GuildUtils::ErrorToast(reply);
    co_return;
  }
  // Pending means the guild has to approve the request. A reply without it changes nothing here,
  // and the row is left to OnGuildJoined.
  if (reply->data && reply->data->pending) {
    GuildUtils::Toast("guild_join_request_sent");
    // A search or list refresh during the call may have destroyed the row, so it is reached
    // through its Ref.
    if (GuildJoinSlot* row = slot.Get()) row->SetRequested(true);
  }
}

void GuildJoinPopup::OnSlotCancelClicked(GuildJoinSlot* slot, const GuildListEntry& entry) {
  if (slot == nullptr) return;
  DoCancelAsync(engine::Ref<GuildJoinSlot>(slot), entry).Forget();
}

engine::Task<> GuildJoinPopup::DoCancelAsync(engine::Ref<GuildJoinSlot> slot, GuildListEntry entry) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  std::optional<ServerResponse<GuildCancelJoinRequestResponse>> reply;
  auto call = [&reply, guild, idx = entry.GuildIdx]() -> engine::Task<> { reply = co_await guild->CancelJoinRequestAsync(idx); };
  co_await GuildUtils::BehindLoadingPopupAsync(LocalizationManager::GetLocalizedText("guild_loading"), call);
  if (!reply || reply->hasError) {
    GuildUtils::ErrorToast(reply);
    co_return;
  }
  if (IsWithdrawConfirmed(reply)) {
    // As after a join request, the row may have been replaced during the call; the withdrawal
    // stands even if no row is left to update.
    if (GuildJoinSlot* row = slot.Get()) row->SetRequested(false);
  }
}

void GuildJoinPopup::OnSlotShowDetailClicked(const GuildListEntry& entry) {
  // Guild numbers start above zero here; other values open nothing.
  if (entry.GuildIdx <= 0) return;
  OpenOtherGuildAsync(entry.GuildIdx).Forget();
}

engine::Task<> GuildJoinPopup::OpenOtherGuildAsync(int32_t guildIdx) {
  co_await GuildUtils::OpenOtherGuildHallAsync(guildIdx);
}

void GuildJoinPopup::OnGuildJoined(const GuildJoinedMessage&) {
  // Hides directly instead of through OnCloseClicked, which would also reset the bottom bar to the
  // Lobby tab just as the guild lobby opens.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildJoinPopup>();
  GuildEntryRouter::OpenLobbyDirect();
}

}  // namespace game
