#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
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

namespace {

constexpr int32_t FALLBACK_RAID_BOSS_ID = 50101;

int32_t RaidBossId() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild != nullptr && guild->CachedRaidStatus() && guild->CachedRaidStatus()->BossId >= 1)
    return guild->CachedRaidStatus()->BossId;
  return FALLBACK_RAID_BOSS_ID;
}

}  // namespace

engine::Task<> GuildRaidModeConfigurator::OnBeforeGameStartAsync(Managers*) {
  co_await WaitForEntranceAnimationAsync();
  if (CardManager* cards = FindManagerQuietly<CardManager>()) {
    cards->ClearInGameCardData();
    cards->ApplyPreBattleCardEffects();
    cards->SetPreserveInitialSelection(true);
  }
  if (BaseSystemManager* base = FindManagerQuietly<BaseSystemManager>()) co_await base->CreateEquippedBaseAsync();
  if (UnitSpawnManager* units = FindManagerQuietly<UnitSpawnManager>()) co_await units->SpawnInitialUnitsAsync();
  if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) co_await scenes->ShowGameUIAsync();
  if (BaseSystemManager* base = FindManagerQuietly<BaseSystemManager>()) base->NotifyCurrentBaseHealth();
  if (LevelManager* level = FindManagerQuietly<LevelManager>()) level->ShowLevelUI();
  co_await ShowInitialCardSelectionsAsync();
}

engine::Task<> GuildRaidModeConfigurator::WaitForEntranceAnimationAsync() {
  const float remembered = engine::Time::timeScale();
  engine::Time::SetTimeScale(1.0f);
  std::exception_ptr failure;
  try {
    GuildRaidBossEntranceSpawner* spawner = engine::Object::FindObjectOfType<GuildRaidBossEntranceSpawner>(true);
    engine::Animator* animator = spawner != nullptr ? spawner->SpawnEntrance(RaidBossId()) : nullptr;
    if (animator == nullptr) {
      co_await engine::Delay(static_cast<int32_t>(ENTRANCE_MAX_SECONDS * 1000.0f), engine::DelayType::Realtime);
    } else {
      animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
      engine::Ref<engine::Animator> entrance(animator);
      float elapsed = 0.0f;
      while (elapsed < ENTRANCE_MAX_SECONDS) {
        engine::Animator* live = entrance.Get();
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

engine::Task<> GuildRaidModeConfigurator::ShowInitialCardSelectionsAsync() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (ui == nullptr || cards == nullptr) co_return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  for (int32_t round = 1; round <= OPENING_ROUNDS; ++round) {
    cards = FindManagerQuietly<CardManager>();
    ui = FindManagerQuietly<UIManager>();
    if (cards == nullptr || ui == nullptr) co_return;
    std::optional<CardManager::CardList> choices = cards->GetCardChoicesArray(OPENING_CHOICES);
    if (!choices || static_cast<int32_t>(choices->size()) < OPENING_CHOICES) continue;
    GuildRaidInitialSelectionData data;
    data.CurrentRound = round;
    data.TotalRounds = OPENING_ROUNDS;
    data.Choices = std::move(*choices);
    _isWaitingForCardSelection = true;
    if (broker != nullptr) {
      broker->Subscribe<GuildRaidInitialCardSelectionCompleteMessage>(
          this, [this](const GuildRaidInitialCardSelectionCompleteMessage&) { _isWaitingForCardSelection = false; });
    }
    UIParams params;
    params.emplace_back(std::move(data));
    if (ui->Show<CardSelectionUI>(params) != nullptr) {
      while (_isWaitingForCardSelection) co_await engine::NextFrame();
    } else {
      RLog::LogError(engine::Format("[GuildRaidModeConfigurator] 라운드 {0}: CardSelectionUI Show 실패(null) - 대기 건너뜀", round));
      _isWaitingForCardSelection = false;
    }
    if (broker != nullptr) broker->Unsubscribe<GuildRaidInitialCardSelectionCompleteMessage>(this);
  }
}

}  // namespace game
