/*
 * Runs one callback at once for a player whose nickname change count is at least 1, and otherwise
 * hands both callbacks to the nickname popup.
 */
#include "game/social/guild/ui/management/GuildNicknameGate.h"

#include <utility>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/profile/NicknameChangePopupUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildNicknameGate::Require(std::function<void()> onPassed, std::function<void()> onCancelled) {
  if (!onPassed) return;
  // A missing player manager counts as no change made, so the popup is asked for.
  if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>(); player != nullptr && player->NicknameChangeCount() >= 1) {
    onPassed();
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    // Neither callback runs on this path.
    RLog::LogError("[GuildNicknameGate] UIManager 가 준비되지 않았습니다.");
    return;
  }
  ui->Show<NicknameChangePopupUI>(UIParams{true, std::move(onPassed), std::move(onCancelled)});
}

}  // namespace game
