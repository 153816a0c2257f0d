// GameResultUI: the report of a result to the game server (a stage clear or a horde score), sent
// once per result and not awaited by anyone.

#include <cmath>
#include <exception>
#include <set>
#include <vector>

#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/records/StageRecords.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

namespace {

// The player's attack power, to the nearest integer with an exact half to the even one.
int32_t RoundedAttackPower(const DamageCalculationManager& damage) {
  // nearbyint follows the current rounding mode, which by default takes a half to even: 102.5 is
  // sent as 102 and 103.5 as 104, where std::round would give 103 and 104.
  return static_cast<int32_t>(std::nearbyint(damage.BaseAttackPower()));
}

// Yields 0 without a membership manager, so a result can still be sent when there is none.
int32_t AppliedPassType() {
  MembershipManager* membership = FindRootManager<MembershipManager>();
  return membership ? membership->GetAppliedPassType() : 0;
}

}  // namespace

engine::Task<> GameResultUI::SendClearDataToServerAsync() {
  engine::Ref<GameResultUI> self(this);
  // Holds the exception so that it is logged once the handler is left. An exception from either
  // send method ends in that log line and does not leave this task, which matters because nobody
  // awaits it.
  std::exception_ptr failure;
  try {
    ServerManager* server = FindRootManager<ServerManager>();
    DamageCalculationManager* damage = FindRootManager<DamageCalculationManager>();
    GameStatisticsManager* statistics = nullptr;
    ServiceAccessor::TryGet<GameStatisticsManager>(statistics);
    // The check comes before the branch, so it asks for the statistics manager on a normal stage
    // too, although that path is handed just the server and damage managers.
    if (!server || !damage || !statistics) {
      RLog::LogError("[GameResultUI] 필요한 매니저를 찾을 수 없습니다.");
      co_return;
    }
    if (!_resultData) {
      RLog::LogError("[GameResultUI] 결과 데이터가 없습니다.");
      co_return;
    }
    if (GameStatisticsManager::IsHordeDungeon(_resultData->StageID)) {
      HordeDungeonManager* horde = FindRootManager<HordeDungeonManager>();
      // A horde stage that may not be played today ends here without a log line: no score is sent.
      if (!horde || !horde->IsStagePlayableToday(_resultData->StageID)) co_return;
      co_await SendInfinityStageResultAsync(server, damage, statistics);
    } else {
      co_await SendNormalStageResultAsync(server, damage);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[GameResultUI] 클리어 데이터 전송 중 오류: " + RLog::MessageOf(failure));
}

// Relies on the caller having checked both managers and _resultData, which are dereferenced here
// unchecked. The record is filled completely before the single co_await, so the wait for the
// server does not need the result data to stay in place.
engine::Task<> GameResultUI::SendNormalStageResultAsync(ServerManager* serverManager,
                                                         DamageCalculationManager* damageManager) {
  CardManager* cards = FindRootManager<CardManager>();
  if (!cards) {
    RLog::LogError("[GameResultUI] CardManager를 찾을 수 없습니다.");
    co_return;
  }
  SkinManager* skins = FindRootManager<SkinManager>();
  if (!skins) {
    RLog::LogError("[GameResultUI] SkinManager를 찾을 수 없습니다.");
    co_return;
  }
  StageClearData record;
  // The profile is optional, unlike the card and skin managers: without it these three fields keep
  // the defaults of StageClearData and the clear is still sent.
  if (PlayerDataManager* profile = FindRootManager<PlayerDataManager>()) {
    record.profile_border = profile->EquippedFrameIndex();
    record.profile_icon = profile->EquippedIconIndex();
    record.user_level = profile->CurrentLevel();
  }
  record.stage_id = _resultData->StageID;
  record.equip_weapon = skins->EquippedWeaponSkinID();
  record.equip_body = skins->EquippedHeroSkinID();
  record.atk = RoundedAttackPower(*damageManager);
  record.applied_pass_type = AppliedPassType();
  // The heroes of the battle, in the order first seen: the damage statistics, then the spawned
  // heroes that still exist.
  std::vector<EUnitType> heroes;
  // The set answers whether a type was seen and the vector keeps the order. Statistics for A and B
  // followed by spawned heroes B and C give A, B, C, because insert reports false for the second
  // B.
  std::set<EUnitType> seen;
  auto add = [&](EUnitType type) {
    if (seen.insert(type).second) heroes.push_back(type);
  };
  for (const auto& [type, stats] : _resultData->UnitStats) add(type);
  if (UnitSpawnManager* spawner = FindRootManager<UnitSpawnManager>())
    for (UnitController* unit : spawner->GetAllSpawnedUnits())
      if (unit && !unit->IsDestroyed() && !unit->IsDestroyPending()) add(unit->UnitType());
  // A negative selection count is raised to 0, so a hero counted as -1 goes out with 0.
  for (EUnitType type : heroes)
    record.units_info.push_back({static_cast<int32_t>(type), std::max(0, cards->GetUnitSelectionCount(type))});
  if (MinionManager* minions = FindRootManager<MinionManager>())
    for (const MinionSaveData& minion : minions->GetEquippedMinions())
      record.minions_info.push_back(
          {minion.minionId, minion.level, static_cast<int32_t>(minion.currentRarity), minion.currentRank});
  // The record is moved into the call and must not be read after this line. The reply is waited
  // for but its content is not looked at.
  engine::Task<std::optional<ServerObjectResponse>> send = serverManager->SendStageClearDataAsync(std::move(record));
  co_await send;
}

engine::Task<> GameResultUI::SendInfinityStageResultAsync(ServerManager* serverManager,
                                                           DamageCalculationManager* damageManager,
                                                           GameStatisticsManager* statisticsManager) {
  SkinManager* skins = FindRootManager<SkinManager>();
  if (!skins) {
    RLog::LogError("[GameResultUI] SkinManager를 찾을 수 없습니다.");
    co_return;
  }
  InfinityStageResultData record;
  if (PlayerDataManager* profile = FindRootManager<PlayerDataManager>()) {
    record.profile_border = profile->EquippedFrameIndex();
    record.profile_icon = profile->EquippedIconIndex();
  }
  record.applied_pass_type = AppliedPassType();
  record.equip_weapon = skins->EquippedWeaponSkinID();
  record.equip_body = skins->EquippedHeroSkinID();
  record.score = statisticsManager->CalculateHordeDungeonScore();
  record.atk = RoundedAttackPower(*damageManager);
  engine::Task<std::optional<ServerObjectResponse>> send = serverManager->SendInfinityStageResultAsync(record);
  std::optional<ServerObjectResponse> reply = co_await send;
  // The mark is set after a reply without an error. No reply at all, or one with hasError, leaves
  // the mark unset, so a failed send does not count as played.
  if (reply && !reply->hasError)
    if (HordeDungeonManager* horde = FindRootManager<HordeDungeonManager>()) horde->MarkPlayedThisWeek();
}

}  // namespace game
