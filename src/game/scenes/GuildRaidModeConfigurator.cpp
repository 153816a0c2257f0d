/*
 * Runs the guild raid's opening as one coroutine: entrance, base and heroes, battle screen, then
 * the card picks. A wait may outlast the scene, so managers are looked up again afterwards instead
 * of being kept, and the battle seen at the start is checked through a Ref. A pick is awaited
 * through a flag: the round raises it and polls it each frame, and a broker message handler lowers
 * it. The subscription lasts one round, with the destructor as a backstop.
 */
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/battle/bosses/GuildRaidBossEntranceSpawner.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/scenes/GameModeConfigurators.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// The broker was given a pointer to this object, so a subscription left by an opening cut short
// must end here.
GuildRaidModeConfigurator::~GuildRaidModeConfigurator() { UnsubscribeSelectionComplete(); }

int32_t GuildRaidModeConfigurator::EntranceBossId() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // A cached status with BossId 0 counts as none and gives 50101; an id of 3 is returned as 3.
  if (guild != nullptr && guild->CachedRaidStatus() && guild->CachedRaidStatus()->BossId >= 1)
    return guild->CachedRaidStatus()->BossId;
  return FALLBACK_RAID_BOSS_ID;
}

GuildRaidBossEntranceSpawner* GuildRaidModeConfigurator::FindEntranceSpawner() {
  for (engine::GameObject* root : engine::SceneLoader::Get().GetActiveScene().GetRootGameObjects()) {
    if (root == nullptr) continue;
    if (auto* spawner = root->GetComponentInChildren<GuildRaidBossEntranceSpawner>(true)) return spawner;
  }
  return nullptr;
}

engine::Task<> GuildRaidModeConfigurator::OnBeforeGameStartAsync(Managers*) {
  // The raid's scene may be left while its opening waits (a new load took over): the battle it was
  // opening, its heroes' manager first, is gone with it, and nothing more of the opening runs.
  _openingBattle.Reset(FindManagerQuietly<UnitSpawnManager>());
  // Remembers whether there was a battle at all, since an empty Ref alone cannot tell a battle
  // that is gone from one that never existed.
  _hadBattle = _openingBattle.Get() != nullptr;
  co_await WaitForEntranceAnimationAsync();
  if (!IsOpeningBattleAlive()) co_return;
  PrepareInitialCardSelection();
  if (BaseSystemManager* base = FindManagerQuietly<BaseSystemManager>()) co_await base->CreateEquippedBaseAsync();
  if (UnitSpawnManager* units = FindManagerQuietly<UnitSpawnManager>()) co_await units->SpawnInitialUnitsAsync();
  if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) co_await scenes->ShowGameUIAsync();
  // Sent after ShowGameUIAsync has finished, so that the battle screen is there to receive the
  // base's health.
  if (BaseSystemManager* base = FindManagerQuietly<BaseSystemManager>()) base->NotifyCurrentBaseHealth();
  if (LevelManager* level = FindManagerQuietly<LevelManager>()) level->ShowLevelUI();
  co_await ShowInitialCardSelectionsAsync();
}

void GuildRaidModeConfigurator::PrepareInitialCardSelection() {
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr) return;
  cards->ClearInGameCardData();
  cards->ApplyPreBattleCardEffects();
  cards->SetPreserveInitialSelection(true);
}

engine::Task<> GuildRaidModeConfigurator::WaitForEntranceAnimationAsync() {
  const float remembered = engine::Time::timeScale();
  engine::Time::SetTimeScale(1.0f);
  std::exception_ptr failure;
  // A failure is stored rather than thrown on, so that the one SetTimeScale after the block
  // restores the scale on both paths.
  try {
    GuildRaidBossEntranceSpawner* spawner = FindEntranceSpawner();
    engine::Animator* animator = spawner != nullptr ? spawner->SpawnEntrance(EntranceBossId()) : nullptr;
    if (animator == nullptr) {
      co_await engine::Delay(static_cast<int32_t>(ENTRANCE_MAX_SECONDS * 1000.0f), engine::DelayType::Realtime);
    } else {
      // Ties the animation to the unscaled clock that also counts elapsed, so a time scale changed
      // by other code cannot pull the two apart.
      animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
      engine::Ref<engine::Animator> entrance(animator);
      float elapsed = 0.0f;
      while (elapsed < ENTRANCE_MAX_SECONDS) {
        engine::Animator* live = entrance.Get();
        // normalizedTime counts plays of the clip: 0.5 is halfway, 1.0 one full play. A destroyed
        // animator empties the Ref and ends the wait too.
        if (live == nullptr || live->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  engine::Time::SetTimeScale(remembered);
  if (failure) std::rethrow_exception(failure);
}

void GuildRaidModeConfigurator::OnInitialCardSelectionComplete(const GuildRaidInitialCardSelectionCompleteMessage&) {
  _isWaitingForCardSelection = false;
}

void GuildRaidModeConfigurator::UnsubscribeSelectionComplete() {
  // The broker may have gone before this configurator (the application closing mid-battle):
  // only the broker still installed is told.
  auto* installed = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Only the pointers are compared before the call, so a broker that has been replaced is not
  // touched. The flag drops either way, which makes a second call do nothing.
  if (_isSubscribed && _messageBroker != nullptr && installed == _messageBroker)
    _messageBroker->Unsubscribe<GuildRaidInitialCardSelectionCompleteMessage>(this);
  _isSubscribed = false;
}

engine::Task<> GuildRaidModeConfigurator::ShowInitialCardSelectionsAsync() {
  if (FindManagerQuietly<UIManager>() == nullptr || FindManagerQuietly<CardManager>() == nullptr) co_return;
  for (int32_t round = 1; round <= OPENING_ROUNDS; ++round) {
    CardManager* cards = FindManagerQuietly<CardManager>();
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (cards == nullptr || ui == nullptr) co_return;
    std::optional<CardManager::CardList> choices = cards->GetCardChoicesArray(OPENING_CHOICES);
    // A round that gets, say, 3 of the 4 cards is skipped, and the loop goes on with the next
    // round.
    if (!choices || static_cast<int32_t>(choices->size()) < OPENING_CHOICES) continue;
    GuildRaidInitialSelectionData data;
    data.CurrentRound = round;
    data.TotalRounds = OPENING_ROUNDS;
    data.Choices = std::move(*choices);
    // Raised before Subscribe and Show: a pick reported while the screen is still opening then
    // lowers it and the wait is skipped. Raised after them, it would erase that pick and the wait
    // would last until the screen is gone.
    _isWaitingForCardSelection = true;
    // The broker installed now: one kept from an earlier round may have been replaced since.
    _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
    if (_messageBroker != nullptr) {
      _messageBroker->Subscribe<GuildRaidInitialCardSelectionCompleteMessage>(
          this, &GuildRaidModeConfigurator::OnInitialCardSelectionComplete);
      _isSubscribed = true;
    }
    UIParams params;
    params.emplace_back(std::move(data));
    if (CardSelectionUI* screen = ui->Show<CardSelectionUI>(params)) {
      // The pick ends the wait; a screen destroyed without one (the scene went away) ends it too.
      engine::Ref<CardSelectionUI> shown(screen);
      while (_isWaitingForCardSelection && shown.Get() != nullptr) co_await engine::NextFrame();
    } else {
      RLog::LogError(engine::Format("[GuildRaidModeConfigurator] 라운드 {0}: CardSelectionUI Show 실패(null) - 대기 건너뜀", round));
    }
    UnsubscribeSelectionComplete();
    _isWaitingForCardSelection = false;
    if (!IsOpeningBattleAlive()) co_return;
  }
}

// Stays true for the whole opening if it began without a heroes' manager; otherwise it is true
// only while that same manager lives, so a new scene's manager does not count.
bool GuildRaidModeConfigurator::IsOpeningBattleAlive() const { return !_hadBattle || _openingBattle.Get() != nullptr; }

}  // namespace game
