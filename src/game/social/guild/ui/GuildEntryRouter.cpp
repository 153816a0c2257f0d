/*
 * Decides which guild screen a player gets, looking each manager up at the moment it is needed.
 * EnterAsync checks the unlock, the manager, the age of the cached guild and then membership, and
 * stops at the first obstacle. OpenLobbyDirect skips the unlock and age checks when a guild is
 * cached.
 */
#include "game/social/guild/ui/GuildEntryRouter.h"

#include <exception>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildJoinPopup.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"

namespace game {

namespace {
constexpr const char* NO_UI_MANAGER = "[GuildEntryRouter] UIManager 가 준비되지 않았습니다.";
}

engine::Task<> GuildEntryRouter::EnterAsync() {
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // A missing unlock manager counts as locked: the player gets the same toast and nothing opens.
  if (unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::UI_Guild)) {
    GuildUtils::Toast("guild_require_level_25");
    co_return;
  }
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) {
    RLog::LogError("[GuildEntryRouter] GuildManager 가 준비되지 않았습니다.");
    co_return;
  }
  if (!guild->IsMyGuildCacheFresh()) {
    auto refresh = [guild] { return guild->RefreshMyGuildAsync(); };
    try {
      co_await GuildUtils::BehindLoadingPopupAsync(LocalizationManager::GetLocalizedText("guild_loading"), refresh);
    } catch (...) {
      RLog::LogException(std::current_exception());
      // Going on after a failed refresh would choose the screen from the stale guild.
      co_return;
    }
    // The manager can go away during the wait, so the pointer taken before it is not used again.
    guild = FindManagerQuietly<GuildManager>();
    if (guild == nullptr) co_return;
  }
  if (guild->HasGuild()) {
    OpenJoinedFlow();
  } else {
    OpenUnjoinedFlow();
  }
}

void GuildEntryRouter::OpenJoinedFlow() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(NO_UI_MANAGER);
    return;
  }
  ui->Show<GuildLobbyUI>();
  // The members renting minions see the loadout equipped now.
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->SyncMyMinionInfoToServerAsync().Forget();
}

void GuildEntryRouter::OpenUnjoinedFlow() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(NO_UI_MANAGER);
    return;
  }
  ui->Show<GuildJoinPopup>();
}

void GuildEntryRouter::OpenLobbyDirect() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // HasGuild is read without asking whether the cache is fresh. With no manager or no guild, the
  // full entry path runs and does its own checks.
  if (guild == nullptr || !guild->HasGuild()) {
    EnterAsync().Forget();
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(NO_UI_MANAGER);
    return;
  }
  ui->Show<GuildLobbyUI>();
  // A dynamic_cast of null gives null, so a closed bottom bar is simply passed over.
  if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->SetBottomTab(EBottomTabType::Guild);
  // Not waited for: the lobby is already showing while the sync runs.
  guild->SyncMyMinionInfoToServerAsync().Forget();
}

}  // namespace game
