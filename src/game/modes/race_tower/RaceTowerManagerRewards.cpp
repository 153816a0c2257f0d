// The race tower manager's clear, sweeps, floor skips, weekly rank check, server prizes and red
// dots.

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

constexpr const char* RT_RANK_REWARD_POPUP = ScreenNames::RACE_TOWER_RANK_REWARD_POPUP;
constexpr const char* RT_LOBBY_SCREEN = ScreenNames::RACE_TOWER_LOBBY_UI;

// A type of -1 marks a table slot that pays nothing; sweep and skip rewards leave such slots out.
bool RaceTowerRewardTypeUsable(ECurrencyType type) { return static_cast<int32_t>(type) != -1; }

std::string RaceTowerRaceName(EUnitRaceType race) { return engine::EnumToString(race); }

}  // namespace

// ---------------------------------------------------------------- the clear

engine::Task<bool> RaceTowerManager::ClearStageAsync(EUnitRaceType race, int32_t stageID) {
  // Held in the coroutine frame until the method finishes, so the pin spans the wait for the
  // server.
  auto pin = PinForCoroutine();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  // Without a server the clear is only counted here.
  if (server == nullptr) co_return true;
  RaceTowerClearRequest request;
  if (const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
    request.profile_border = player->EquippedFrameIndex();
    request.profile_icon = player->EquippedIconIndex();
  }
  request.applied_pass_type = 0;
  const SkinManager* skins = FindManagerQuietly<SkinManager>();
  // Skin IDs travel as text, and "0" is sent when there is no skin manager to ask.
  request.equip_weapon = std::to_string(skins != nullptr ? skins->EquippedWeaponSkinID() : 0);
  request.equip_body = std::to_string(skins != nullptr ? skins->EquippedHeroSkinID() : 0);
  // The attack power is a float. A plain cast of a value outside the int64 range is undefined in
  // C++, so the conversion saturates instead.
  if (const DamageCalculationManager* damage = FindManagerQuietly<DamageCalculationManager>())
    request.atk = engine::SaturateFloatToInt64(damage->BaseAttackPower());
  request.cleared_race_types = static_cast<int32_t>(race);
  request.stage = stageID;
  // The report is for the server's records; whatever it answers (or when the answer is lost on
  // the way), the floor the player cleared stays cleared here.
  engine::Task<std::optional<ServerObjectResponse>> report = server->RaceTowerClearAsync(request);
  co_await report;
  co_return true;
}

// Pays one clear of a floor. It takes one reward claim of the race, credits both currencies of the
// row and returns what was paid. The map is empty when the floor has no row or the race has no
// claim left.
RaceTowerManager::RewardMap RaceTowerManager::GetStageClearReward(EUnitRaceType race, int32_t stageID) {
  const auto row = GetRewardData(stageID);
  if (!row) {
    RLog::LogError(engine::Format("[RaceTowerManager] 클리어 리워드가 없습니다. {0}, 스테이지:{1}", RaceTowerRaceName(race),
                                  stageID));
    return {};
  }
  // Tested after the row lookup and before the consumption, so a floor without a row costs no
  // claim.
  if (!CanClaimReward(race)) return {};
  // This method is no coroutine and cannot await, so the consumption is started and left to finish
  // by itself.
  ConsumeReward(race, 1).Forget();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  RewardMap rewards;
  if (wallet != nullptr) {
    wallet->ModifyCurrency(row->rewardType1, row->rewardAmount1, false, true, "GetStageClearReward");
    wallet->ModifyCurrency(row->rewardType2, row->rewardAmount2, false, true, "GetStageClearReward");
  }
  // Adding instead of assigning matters when both slots name the same currency: 100 and 50 of one
  // type must come back as 150, not as 50.
  engine::AddSaturated(rewards[row->rewardType1], row->rewardAmount1);
  engine::AddSaturated(rewards[row->rewardType2], row->rewardAmount2);
  return rewards;
}

// ---------------------------------------------------------------- sweeps

RaceTowerManager::RewardMap RaceTowerManager::CalculateSweepReward(int32_t stageID, int32_t count) const {
  const auto row = GetRewardData(stageID);
  if (!row || !RaceTowerRewardTypeUsable(row->sweepRewardType) || count < 1) return {};
  return {{row->sweepRewardType, row->sweepRewardAmount * count}};
}

engine::Task<RaceTowerManager::RewardMap> RaceTowerManager::ClaimSweepRewardAsync(EUnitRaceType race, int32_t count) {
  auto pin = PinForCoroutine();
  // A request above the remaining claims is cut down, not refused: asking for 5 with 2 left sweeps
  // 2. With none left the result is an empty map.
  const int32_t n = std::min(count, GetRemainingRewardCount(race));
  if (n < 1) co_return RewardMap{};
  // Sweeps pay by the highest cleared floor. The amount is fixed before the wait below, so a floor
  // cleared in the meantime does not change it.
  RewardMap rewards = CalculateSweepReward(GetMaxClearedStage(race), n);
  // The claims are used up before the wallet is credited; if this step throws, no currency has
  // been paid.
  co_await ConsumeReward(race, n);
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    for (const auto& [type, amount] : rewards) wallet->ModifyCurrency(type, amount, false, true, "ClaimSweepRewardAsync");
  }
  co_return rewards;
}

// ---------------------------------------------------------------- skips

float RaceTowerManager::CalculateRaceSkipScore(EUnitRaceType race) const {
  if (SkipScoreOverride) return SkipScoreOverride(race);
  const DamageCalculationManager* damage = FindManagerQuietly<DamageCalculationManager>();
  if (damage == nullptr) return 0.0f;
  if (race == EUnitRaceType::Nature) return damage->CalculateRaceSkipScore(EUnitType::AirMan);
  const auto units = RaceTowerUtility::GetUnitsForRace(race);
  // Without this an empty unit list would divide 0 by 0 and return NaN.
  if (units.empty()) return 0.0f;
  float sum = 0.0f;
  for (EUnitType unit : units) sum += damage->CalculateRaceSkipScore(unit);
  return sum / static_cast<float>(units.size());
}

// Finds the highest floor the player may skip to, or -1 when there is none. It only looks;
// GrantSkipRewardsAsync pays the rewards and raises the cleared floor.
int32_t RaceTowerManager::FindSkipTargetStageID(EUnitRaceType race) {
  if (!StageService) return -1;
  const float score = CalculateRaceSkipScore(race);
  // Written as a negation so that NaN is turned away along with 0 and negative scores.
  if (!(score > 0.0f)) return -1;
  const int32_t best = GetMaxClearedStage(race);
  // The search starts right after the best cleared floor, or at the tower's first floor when
  // nothing is cleared yet.
  int32_t candidate = best > 0 ? StageService->GetNextStageID(best) : StageService->GetFirstStageID();
  if (candidate <= 0) return -1;
  int32_t accepted = -1;
  while (candidate > 0) {
    const auto stage = StageService->GetStageData(candidate);
    // The walk ends at the first floor whose coefficient exceeds the score, even if a later one
    // would be lower; an equal coefficient still passes. With a score of 500 and floors 11, 12 and
    // 13 at 400, 500 and 520, the answer is 12.
    if (!stage || RaceTowerUtility::GetHpCoefficient(race, *stage) > score) break;
    accepted = candidate;
    candidate = StageService->GetNextStageID(candidate);
  }
  return accepted;
}

// Pays the clear rewards of the floors after the best cleared one up to the target, then records
// the target as cleared. Unlike GetStageClearReward it does not call ConsumeReward, so a skip uses
// up no reward claim.
engine::Task<RaceTowerManager::RewardMap> RaceTowerManager::GrantSkipRewardsAsync(EUnitRaceType race,
                                                                                 int32_t targetStageID) {
  auto pin = PinForCoroutine();
  RewardMap totals;
  const int32_t best = GetMaxClearedStage(race);
  // Same starting floor as in FindSkipTargetStageID, so the floors paid are the ones that search
  // accepted.
  int32_t floor = !StageService ? -1 : (best > 0 ? StageService->GetNextStageID(best) : StageService->GetFirstStageID());
  int32_t lastVisited = -1;
  while (floor > 0) {
    lastVisited = floor;
    // A floor without a row adds nothing, but the walk goes on to the next floor.
    if (const auto row = GetRewardData(floor)) {
      if (RaceTowerRewardTypeUsable(row->rewardType1) && row->rewardAmount1 > 0) engine::AddSaturated(totals[row->rewardType1], row->rewardAmount1);
      if (RaceTowerRewardTypeUsable(row->rewardType2) && row->rewardAmount2 > 0) engine::AddSaturated(totals[row->rewardType2], row->rewardAmount2);
    }
    // Tested after the row is added, so the target's own reward is included.
    if (floor >= targetStageID) break;
    floor = StageService->GetNextStageID(floor);
  }
  // The floors are summed first, so the wallet gets one change per currency: floors paying 100 and
  // 120 of one type arrive as a single 220.
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    for (const auto& [type, amount] : totals) wallet->ModifyCurrency(type, amount, false, true, "GrantSkipRewardsAsync");
  }
  // One report stands for the whole skip and names only the last floor walked, not each floor
  // passed.
  if (lastVisited > 0) co_await ClearStageAsync(race, lastVisited);
  // Must come before the red dots are refreshed, because the sweep dot reads the highest cleared
  // floor; a first skip would otherwise leave it dark.
  SetMaxClearedStage(race, targetStageID);
  RefreshRedDots();
  co_return totals;
}

// ---------------------------------------------------------------- weekly rank

engine::Task<> RaceTowerManager::CheckWeeklyRankRewardAsync() {
  auto pin = PinForCoroutine();
  const engine::DateTime weekStart = RaceTowerClock::StartOfWeek(ServerNow());
  const int64_t weekStartValue = RaceTowerClock::Pack(weekStart);
  // Compares packed times directly, which relies on a later time packing to a larger number.
  if (_saveData->lastWeeklyRankCheckTime >= weekStartValue) co_return;
  if (!_dataSosLoaded) {
    std::exception_ptr failure;
    try {
      co_await EnsureDataLoadedAsync();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      RLog::LogError("[RaceTowerManager] 주간 랭킹 체크 - 데이터 로드 실패, 마킹 없이 종료: " + RLog::MessageOf(failure));
      co_return;
    }
  }
  // Marking the week with no reward table would cost the player that week's buffs, so it stays
  // unmarked.
  if (_rankRewardDataDict.empty()) {
    RLog::LogError("[RaceTowerManager] 주간 랭킹 체크 - 랭킹 보상 데이터가 비어있어 마킹 없이 종료");
    co_return;
  }
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  auto reply = co_await server->GetRaceAllMyRankAsync();
  if (!reply || reply->hasError || !reply->data) co_return;
  // Buffs end when the next week starts, not seven days after the grant: one granted on Tuesday
  // lasts until the coming Saturday 00:00.
  const int64_t expire = RaceTowerClock::Pack(weekStart.AddDays(7));
  std::vector<int32_t> buffIds;
  std::vector<int32_t> ranks;
  for (const RaceMyRankItem& item : *reply->data) {
    // Only ranks 1 to 100 can earn a buff; others are passed over before the table is searched.
    if (item.myRank < 1 || item.myRank > 100) continue;
    const EUnitRaceType race = static_cast<EUnitRaceType>(item.raceType);
    const auto rows = GetRankRewards(race);
    for (const auto& row : rows) {
      // Both ends of the range count, and the first matching row wins, so each reported rank gives
      // at most one buff. With rows 1-1, 2-10 and 11-50, rank 10 takes the second row and rank 70
      // takes none.
      if (row->rankStart <= item.myRank && item.myRank <= row->rankEnd) {
        co_await BuffService->ApplyRankBuffAsync(race, row->buffId, expire, item.myRank);
        // The two lists grow together: the popup gets the rank for buffIds[i] at ranks[i].
        buffIds.push_back(row->buffId);
        ranks.push_back(item.myRank);
        break;
      }
    }
  }
  // The flag is raised first and lowered below only if the lobby is open to show the popup now.
  // Otherwise it stays in the save for ShowPendingRankRewardPopupIfAny.
  if (!buffIds.empty()) _saveData->needShowRankRewardPopup = true;
  // Set even when no rank earned a buff, so an unranked player does not query the server again
  // this week.
  _saveData->lastWeeklyRankCheckTime = weekStartValue;
  if (!buffIds.empty()) {
    UIManager* ui = FindManagerQuietly<UIManager>();
    auto lobby = ScreenTypeRegistry::Find(RT_LOBBY_SCREEN);
    if (ui != nullptr && lobby && ui->IsOpened(*lobby) != nullptr) {
      _saveData->needShowRankRewardPopup = false;
      ScreenTypeRegistry::Show(*ui, RT_RANK_REWARD_POPUP, {buffIds, ranks});
    }
  }
  SaveInBackground();
}

// Shows the popup that CheckWeeklyRankRewardAsync had to put off. The buffs are read back from the
// save, since that method's own lists are gone by now.
void RaceTowerManager::ShowPendingRankRewardPopupIfAny() {
  if (!_saveData->needShowRankRewardPopup) return;
  std::vector<int32_t> buffIds;
  std::vector<int32_t> ranks;
  const int64_t now = ServerNow().Ticks();
  for (const RaceTowerRankBuffSaveData& buff : _saveData->rankBuffList) {
    if (buff.buffId == 0 || buff.buffExpireTime == 0) continue;
    // Saved times are packed and must be unpacked before they are compared with ticks. A buff that
    // ends exactly now counts as expired.
    if (RaceTowerClock::Unpack(buff.buffExpireTime).Ticks() <= now) continue;
    buffIds.push_back(buff.buffId);
    ranks.push_back(buff.rank);
  }
  // Lowered even when every buff has expired, so an outdated flag does not repeat this search on
  // each call.
  _saveData->needShowRankRewardPopup = false;
  SaveInBackground();
  if (buffIds.empty()) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, RT_RANK_REWARD_POPUP, {buffIds, ranks});
}

// ---------------------------------------------------------------- server prizes

bool RaceTowerManager::IsServerPrizeReached(EUnitRaceType race, const RaceTowerServerPriceDataRaw& row) const {
  const auto it = _serverPrizeStages.find(race);
  if (it == _serverPrizeStages.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&row](int32_t stage) { return stage >= row.stage; });
}

engine::Task<> RaceTowerManager::LoadServerPrizesAsync() {
  auto pin = PinForCoroutine();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  std::vector<engine::Task<std::optional<ServerResponse<RaceTowerServerPrizeResponse>>>> calls;
  // The reply loop below pairs calls[i] with AllRaceTypes[i], so both must keep the same order.
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) calls.push_back(server->GetRaceTowerServerPrizeAsync(race));
  for (size_t i = 0; i < calls.size(); ++i) {
    const EUnitRaceType race = RaceTowerUtility::AllRaceTypes[i];
    auto reply = co_await calls[i];
    bool claimable = false;
    if (reply && !reply->hasError && reply->data && reply->data->prizes) {
      std::vector<int32_t> stages;
      for (const RaceTowerServerPrizeItem& item : *reply->data->prizes) stages.push_back(item.stage);
      // Stored before the rows are tested, because IsServerPrizeReached reads this map.
      _serverPrizeStages[race] = std::move(stages);
      for (const auto& row : _serverPriceList) {
        if (!HasClaimedServerPrize(race, row->id) && IsServerPrizeReached(race, *row)) {
          claimable = true;
          break;
        }
      }
    } else {
      // A failed reply drops the stages from an earlier load, so the race shows no prize until a
      // load succeeds again.
      _serverPrizeStages.erase(race);
    }
    _claimableServerPrize[race] = claimable;
  }
  RefreshRedDots();
}

// Answers from the result LoadServerPrizesAsync stored; a race not loaded yet has no prize to
// claim.
bool RaceTowerManager::HasClaimableServerPrize(EUnitRaceType race) const {
  const auto it = _claimableServerPrize.find(race);
  return it != _claimableServerPrize.end() && it->second;
}

// A claim is the pair of race and prize ID, so the same ID can be claimed once for each race.
bool RaceTowerManager::HasClaimedServerPrize(EUnitRaceType race, int32_t prizeId) const {
  const int32_t code = static_cast<int32_t>(race);
  return std::any_of(_saveData->claimedServerPriceIds.begin(), _saveData->claimedServerPriceIds.end(),
                     [&](const RaceTowerClaimedServerPrices& entry) { return entry.raceType == code && entry.prizeId == prizeId; });
}

void RaceTowerManager::AddClaimedServerPrize(EUnitRaceType race, int32_t prizeId) {
  // A repeated claim adds no second entry and triggers no save.
  if (HasClaimedServerPrize(race, prizeId)) return;
  RaceTowerClaimedServerPrices entry;
  entry.raceType = static_cast<int32_t>(race);
  entry.prizeId = prizeId;
  _saveData->claimedServerPriceIds.push_back(entry);
  SaveInBackground();
}

// ---------------------------------------------------------------- red dots

void RaceTowerManager::RegisterRedDotNodes() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  dots->AddNode(RedDotKeyRanking, "종족던전 랭킹", RedDotKeyRaceTower);
  dots->AddNode(RedDotKeyAchieve, "종족던전 업적", RedDotKeyRaceTower);
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) {
    // The race name is part of the keys. The refresh methods build the same strings, so a change
    // to the pattern here has to be made there too.
    const std::string name = RaceTowerRaceName(race);
    const std::string raceNode = RedDotKeyChallengePrefix + name;
    dots->AddNode(raceNode, engine::Format("종족던전 {0}", name), RedDotKeyRaceTower);
    dots->AddNode(raceNode + RedDotKeyChallengeSuffix, engine::Format("{0} 도전", name), raceNode);
    dots->AddNode(raceNode + RedDotKeySweepSuffix, engine::Format("{0} 소탕", name), raceNode);
    dots->AddNode(RedDotKeyRankingPrefix + name, engine::Format("{0} 랭킹보상", name), RedDotKeyRanking);
    dots->AddNode(RedDotKeyAchievePrefix + name, engine::Format("{0} 업적", name), RedDotKeyAchieve);
  }
}

void RaceTowerManager::RefreshRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  const int32_t today = TodayDayOfWeek();
  bool anyPrize = false;
  bool anyAchieve = false;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) {
    const std::string raceNode = RedDotKeyChallengePrefix + RaceTowerRaceName(race);
    // Without the weekly open service every race counts as open.
    const bool open = !WeeklyOpenService || WeeklyOpenService->IsRaceOpenToday(race, today);
    const bool challenge = open && GetRemainingChallengeCount(race) >= 1 && !HasEnteredTodayForRace(race);
    // A sweep pays by the highest cleared floor, so the dot stays off until one floor is cleared.
    const bool sweep = open && CanClaimReward(race) && GetMaxClearedStage(race) > 0;
    dots->SetRedDotActive(raceNode + RedDotKeyChallengeSuffix, challenge);
    dots->SetRedDotActive(raceNode + RedDotKeySweepSuffix, sweep);
    // One race with a claimable prize is enough to light the shared ranking dot; achievements work
    // the same way.
    anyPrize = anyPrize || HasClaimableServerPrize(race);
    anyAchieve = anyAchieve || (AchieveService && AchieveService->HasAnyClaimable(race));
  }
  dots->SetRedDotActive(RedDotKeyRanking, anyPrize);
  dots->SetRedDotActive(RedDotKeyAchieve, anyAchieve);
}

// Sets the per-race dots below the ranking node, which RefreshRedDots leaves alone. It reads
// stored prize results and sends no request.
void RaceTowerManager::RefreshRankingTabRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes)
    dots->SetRedDotActive(RedDotKeyRankingPrefix + RaceTowerRaceName(race), HasClaimableServerPrize(race));
}

// The achievement counterpart; without an achievement service the dots are switched off.
void RaceTowerManager::RefreshAchieveTabRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes)
    dots->SetRedDotActive(RedDotKeyAchievePrefix + RaceTowerRaceName(race),
                          AchieveService != nullptr && AchieveService->HasAnyClaimable(race));
}

}  // namespace game
