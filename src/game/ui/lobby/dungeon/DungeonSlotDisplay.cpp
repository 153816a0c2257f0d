/*
 * Draws one dungeon tile according to _gameMode and, on a click, opens that mode's screen or
 * starts its entry check. Start wires the button and runs UpdateVisual, which settles the lock
 * state, the badge and the reward icons. OnSlotClicked reads that stored lock state, so it is as
 * recent as the last UpdateVisual. Horde, Ark, PunchKing and GuildRaid enter through coroutines
 * that nobody awaits; _isRequestInProgress stays set while one runs, so further clicks start no
 * second one.
 */
#include "game/ui/core/ScreenNames.h"
#include "game/ui/lobby/dungeon/DungeonSlotDisplay.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/GuildEntryRouter.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

std::string DungeonText(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// A guild refresh behind the wait popup: false (logged) when it threw.
template <class F>
engine::Task<bool> RefreshBehindWaitPopupAsync(std::string message, F refresh) {
  // The exception becomes a plain false here, so the calling coroutine carries on to the line that
  // clears its in-progress flag.
  try {
    co_await GuildUtils::BehindLoadingPopupAsync(std::move(message), refresh);
    co_return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[DungeonSlotDisplay] 길드 레이드 입장 오류: ") + e.what());
  }
  co_return false;
}

}  // namespace

engine::Button* DungeonSlotDisplay::SlotButton() const { return _slotButton.Get(); }

// Maps a mode to the content that gates it. Lucky has no entry because UpdateVisual treats it as
// open by itself; for any other mode without an entry, UpdateVisual leaves the lock state as it
// was.
std::optional<EContentType> DungeonSlotDisplay::ContentOf(GameModeType mode) {
  switch (mode) {
    case GameModeType::Horde: return EContentType::Dungeon_Horde;
    case GameModeType::Ark: return EContentType::Dungeon_Ark;
    case GameModeType::PunchKing: return EContentType::Dungeon_PunchKing;
    case GameModeType::RaceTower: return EContentType::Dungeon_RaceTower;
    case GameModeType::GuildRaid: return EContentType::Dungeon_GuildRaid;
    default: return std::nullopt;
  }
}

// The Ark and GuildRaid nodes do not lie under "Lobby.Dungeon", so the name cannot be built from a
// common prefix. An empty result tells InitializeRedDot that the mode has no badge.
std::string DungeonSlotDisplay::GetRedDotNodeID(GameModeType mode) {
  switch (mode) {
    case GameModeType::Horde: return "Lobby.Dungeon.Horde";
    case GameModeType::Lucky: return "Lobby.Dungeon.Lucky";
    case GameModeType::Ark: return "Lobby.Ark.Entry";
    case GameModeType::PunchKing: return "Lobby.Dungeon.PunchKing";
    case GameModeType::RaceTower: return "Lobby.Dungeon.RaceTower";
    case GameModeType::GuildRaid: return "Lobby.Guild.Raid";
    default: return "";
  }
}

void DungeonSlotDisplay::Start() {
  if (engine::Button* button = _slotButton.Get()) button->onClick.Add(this, &DungeonSlotDisplay::OnSlotClicked);
  UpdateVisual();
}

void DungeonSlotDisplay::OnDestroy() {
  if (engine::Button* button = _slotButton.Get()) button->onClick.RemoveAll(this);
}

// Without the unlock manager the tile counts as locked, with level 0. The level is stored because
// ShowLockToast prints it again on a click: a required level of 12 appears both in the lock text
// and in the toast. A badge is set up only once the content is unlocked.
void DungeonSlotDisplay::SetGatedMode(EContentType content) {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  _isUnLock = unlocks != nullptr && unlocks->IsContentUnlocked(content);
  _conditionLevel = unlocks != nullptr ? unlocks->GetRequiredLevelForContent(content) : 0;
  if (engine::Text* text = _lockText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("unlock_level_format", _conditionLevel));
  if (_isUnLock) InitializeRedDot();
}

void DungeonSlotDisplay::UpdateVisual() {
  if (_gameMode == GameModeType::Lucky) {
    _isUnLock = true;
    InitializeRedDot();
  } else if (const std::optional<EContentType> content = ContentOf(_gameMode)) {
    SetGatedMode(*content);
  }
  // Runs after the branches above, which decide _isUnLock.
  if (engine::GameObject* lock = _lockImage.Get()) lock->SetActive(!_isUnLock);
  SetItemDisplays();
}

void DungeonSlotDisplay::SetItemDisplays() {
  // Every place is hidden first and ShowItem turns on the ones in use. With three places and two
  // currencies, the third stays hidden.
  for (const engine::Ref<ItemDisplayComponent>& ref : _itemDisplayComponents)
    if (ItemDisplayComponent* place = ref.Get()) place->gameObject()->SetActive(false);
  if (_gameMode == GameModeType::GuildRaid) {
    SetGuildRaidItemDisplay();
    return;
  }
  // The smaller of the two sizes bounds the loop, so extra currencies are dropped and ShowItem
  // never gets an index past the places.
  const size_t count = std::min(_currencyTypes.size(), _itemDisplayComponents.size());
  for (size_t i = 0; i < count; ++i) ShowItem(i, _currencyTypes[i]);
}

// The raid's icons are its reward pairs from the guild constants (at most two), not the layout's.
void DungeonSlotDisplay::SetGuildRaidItemDisplay() {
  if (_itemDisplayComponents.empty()) return;
  const std::vector<ClanConstDataParser::RaidReward> rewards = ClanConstDataParser::RaidRewards();
  const size_t count = std::min(rewards.size(), _itemDisplayComponents.size());
  // Only the currency half of each pair is used; ShowItem sets the amount to 1.
  for (size_t i = 0; i < count; ++i) ShowItem(i, rewards[i].first);
}

// The index must be within _itemDisplayComponents, which both callers ensure through their min. A
// place that no longer resolves is skipped.
void DungeonSlotDisplay::ShowItem(size_t index, ECurrencyType currency) {
  ItemDisplayComponent* place = _itemDisplayComponents[index].Get();
  if (place == nullptr) return;
  place->SetupItem(currency, 1);
  // The tile names its reward from the currency table; a tile that found no table of its own
  // takes the row from the wallet the screen uses.
  if (place->GetCurrencyData() == nullptr)
    if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>())
      if (ItemDisplayComponent::CurrencyDataPtr data = wallet->GetCurrencyData(currency)) place->SetupItem(currency, 1, data);
  place->gameObject()->SetActive(true);
}

// Looks for a badge in three steps: the stored reference, a component already on the button, then
// a new one fitted to it. Repeated UpdateVisual calls therefore reuse the same badge while it
// exists.
void DungeonSlotDisplay::InitializeRedDot() {
  const std::string node = GetRedDotNodeID(_gameMode);
  engine::Button* button = _slotButton.Get();
  if (node.empty() || button == nullptr) return;
  RedDotComponent* badge = _redDotComponent.Get();
  if (badge == nullptr) {
    badge = button->GetComponent<RedDotComponent>();
    if (badge == nullptr) badge = RedDotComponent::FitToHost(*button->gameObject());
    _redDotComponent = badge;
  }
  // A node ID the badge already carries is kept. The ID is set before registering, so the badge
  // does not register under an empty one.
  if (badge->NodeID().empty()) badge->SetNodeID(node);
  if (!badge->IsRegistered()) badge->RegisterToManager();
}

void DungeonSlotDisplay::ShowLockToast() const {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat("unlock_level_format", _conditionLevel),
                          LOCK_TOAST_SECONDS, ToastType::Default);
}

void DungeonSlotDisplay::OnSlotClicked() {
  // The sound comes before any check, so a locked or busy tile clicks too.
  AudioUtils::PlayButtonClick(1.0f);
  switch (_gameMode) {
    case GameModeType::Lucky:
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::LOBBY_DUNGEON_LUCKY_UI);
      return;
    case GameModeType::RaceTower: {
      auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
      // Without a config manager the tower counts as enabled. This test precedes the lock test, so
      // a player below the required level sees the maintenance message while the tower is off.
      if (remote != nullptr && !remote->IsRaceTowerEnabled()) {
        ToastManager::ShowToast(DungeonText("maintenance_message"), RACE_TOWER_OFF_TOAST_SECONDS, ToastType::Default);
        return;
      }
      if (!_isUnLock) {
        ShowLockToast();
        return;
      }
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_LOBBY_UI);
      return;
    }
    case GameModeType::Horde:
    case GameModeType::Ark:
    case GameModeType::PunchKing:
    case GameModeType::GuildRaid:
      // Tested before the lock, so clicks during a running check are ignored without a toast.
      if (_isRequestInProgress) return;
      if (!_isUnLock) {
        ShowLockToast();
        return;
      }
      if (_gameMode == GameModeType::Horde) CheckHordeDungeonAsync().Forget();
      if (_gameMode == GameModeType::Ark) CheckArkAsync().Forget();
      if (_gameMode == GameModeType::PunchKing) CheckPunchKingAsync().Forget();
      if (_gameMode == GameModeType::GuildRaid) CheckGuildRaidAsync().Forget();
      return;
    default: return;
  }
}

engine::Task<> DungeonSlotDisplay::CheckArkAsync() {
  auto* ark = FindManagerQuietly<ArkManager>();
  // Leaves before the flag is set; returning after that point without clearing it would leave the
  // tile ignoring clicks.
  if (ark == nullptr) co_return;
  // The tile can be destroyed while the coroutine waits. This Ref lives in the coroutine's frame,
  // so it can be asked afterwards whether the members may still be touched.
  engine::Ref<DungeonSlotDisplay> self(this);
  _isRequestInProgress = true;
  // Nothing awaits this task, so a failed entry is logged here, and the flag is then cleared as
  // after a success.
  try {
    co_await ark->TryEnterArkLobbyAsync();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[DungeonSlotDisplay] 아크 입장 오류: ") + e.what());
  }
  if (self.Get() != nullptr) _isRequestInProgress = false;
}

engine::Task<> DungeonSlotDisplay::CheckHordeDungeonAsync() {
  auto* horde = FindManagerQuietly<HordeDungeonManager>();
  // As with the Ark, a missing manager ends the check before the tile is marked busy.
  if (horde == nullptr) co_return;
  engine::Ref<DungeonSlotDisplay> self(this);
  _isRequestInProgress = true;
  try {
    co_await horde->TryEnterHordeLobbyAsync();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[DungeonSlotDisplay] 호드 던전 입장 오류: ") + e.what());
  }
  if (self.Get() != nullptr) _isRequestInProgress = false;
}

engine::Task<> DungeonSlotDisplay::CheckPunchKingAsync() {
  // The manager is tested only for presence; the entry itself is left to PunchKingLobbyUI.
  if (FindManagerQuietly<ServerManager>() == nullptr) co_return;
  engine::Ref<DungeonSlotDisplay> self(this);
  _isRequestInProgress = true;
  co_await PunchKingLobbyUI::EnterAndOpenAsync("[DungeonSlotDisplay] 펀치킹 입장 오류: ");
  if (self.Get() != nullptr) _isRequestInProgress = false;
}

// A stale guild or raid status is refreshed behind the wait popup first; a guild refresh that
// fails ends the check, a raid status that cannot be refreshed does not (its answer is not used).
// Without a guild the player is told so. The raid lobby opens over the guild lobby, which takes
// the Guild tab, and the dungeon list closes.
engine::Task<> DungeonSlotDisplay::CheckGuildRaidAsync() {
  auto* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  engine::Ref<DungeonSlotDisplay> self(this);
  _isRequestInProgress = true;
  const std::string wait = DungeonText("guild_loading");
  // Stays true when the cached guild is fresh, so no wait popup appears. HasGuild is read only
  // after a needed refresh, so the decision rests on the renewed data.
  bool refreshed = true;
  if (!guild->IsMyGuildCacheFresh()) {
    // A coroutine lambda reads its captures through the closure object, so the closure must
    // outlive the task. RefreshBehindWaitPopupAsync takes it by value and holds that copy until
    // its await ends.
    auto refresh = [guild]() -> engine::Task<> { co_await guild->RefreshMyGuildAsync(); };
    refreshed = co_await RefreshBehindWaitPopupAsync(wait, refresh);
  }
  if (!refreshed) {
    // The refresh's failure is logged; the tile is free again.
  } else if (!guild->HasGuild()) {
    ToastManager::ShowToast(DungeonText("guild_raid_not_in_guild"), GUILD_RAID_TOAST_SECONDS, ToastType::Default);
  } else {
    if (!guild->IsRaidStatusCacheFresh()) {
      auto refresh = [guild]() -> engine::Task<> { co_await guild->EnsureRaidStatusFreshAsync(); };
      co_await RefreshBehindWaitPopupAsync(wait, refresh);
    }
    GuildEntryRouter::OpenLobbyDirect();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      // The list may have been closed during the waits above, so it is hidden only if still open.
      if (ui->IsOpened<DungeonSelectUI>() != nullptr) ui->Hide<DungeonSelectUI>();
      ui->Show<GuildRaidLobbyUI>();
    }
  }
  // The failed refresh, the missing guild and the opened lobby all end here. A co_return inside
  // one of those branches would skip the reset and leave the tile blocked.
  if (self.Get() != nullptr) _isRequestInProgress = false;
}

}  // namespace game
