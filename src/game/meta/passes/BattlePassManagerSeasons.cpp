// The pass manager's seasons: creation on unlock, expiry with the payout of what is left,
// renewal, the reset of a fully claimed pass and the Ark seasons.
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// The start time fills startTime, creationTime and unlockTime alike, and both ends are marked as
// UTC before ToBinary because the binary form carries the kind along with the ticks. A filled
// unlockTime also keeps the record out of the start-up's migration, which looks for 0. Only the
// Minion pass gets a table version, fixed here from the season's start.
BattlePassManager::Record BattlePassManager::NewRecord(const std::string& passTypeId, engine::DateTime start,
                                                       engine::DateTime end) const {
  auto record = std::make_shared<BattlePassProgressSaveData>();
  record->battlePassTypeID = passTypeId;
  const int64_t startBinary = engine::DateTime::SpecifyKind(start, engine::DateTimeKind::Utc).ToBinary();
  record->startTime = startBinary;
  record->creationTime = startBinary;
  record->unlockTime = startBinary;
  record->endTime = engine::DateTime::SpecifyKind(end, engine::DateTimeKind::Utc).ToBinary();
  if (passTypeId == passes::MINION) record->passVersionId = CheckMinionPassVersion(start);
  return record;
}

void BattlePassManager::NotifyEventShopSeasonChanged(std::string_view passTypeId) {
  if (passTypeId != passes::SKIN) return;
  if (EventShopManager* shop = FindManagerQuietly<EventShopManager>()) shop->OnSeasonChanged(EEventType::SkinPass, 0);
}

// Every reward the record still holds (level reached, track open, not claimed), paid as claims
// are, from the tables of the pass asked for; the expiry itself is not tested.
engine::Task<std::optional<BattlePassRewardClaimResult>> BattlePassManager::PayOutExpiredAsync(
    std::string passTypeId, Record record) {
  auto pin = PinForCoroutine();
  BattlePassRewardClaimResult gathered;
  int32_t paid = 0;
  // A stored level past the table's last has no rewards to pay there.
  const int32_t lastLevel = std::min(record->currentLevel, GetMaxLevel(passTypeId));
  // Levels count from 1 and tracks from 0 to 2. With a stored level of 12 and a table that ends at
  // 10, the loop makes 30 checks, levels 1 to 10 on three tracks; a level of 0 makes none.
  for (int32_t level = 1; level <= lastLevel; ++level) {
    for (int32_t track = 0; track <= 2; ++track) {
      if (!CanClaimRewardForExpired(*record, level, track)) continue;
      BattlePassRewardClaimResult result;
      bool hadDefinitions = false;
      bool moduleGranted = false;
      if (!GrantLevelReward(passTypeId, *record, level, track, false, result, hadDefinitions, moduleGranted)) continue;
      // Each paid level tells the screens and badges as a claim in play does.
      OnRewardClaimed.Invoke(passTypeId, level, track);
      PublishClaimedIfNothingLeft();
      // A claim without reward definitions has already raised the event above, but it adds nothing
      // to the count or to the gathered result.
      if (!hadDefinitions) continue;
      RecheckMinionPassRedDot(passTypeId);
      ++paid;
      gathered.Merge(&result);
      // Merge leaves this flag out, so it is carried over by hand; one exchange among the paid
      // levels sets it for the whole payout.
      if (result.WasGachaKeyExchanged) gathered.WasGachaKeyExchanged = true;
    }
  }
  _lastPaidClaims += paid;
  if (!gathered.HasRewards()) co_return std::nullopt;
  co_return gathered;
}

engine::Task<> BattlePassManager::CheckExpiredBattlePassesAsync() {
  auto pin = PinForCoroutine();
  std::vector<std::string> expired;
  // Keys are collected first and the records removed after the loop, since erasing an entry during
  // a range-for over the map would invalidate its iterator.
  for (const auto& [key, record] : _activeBattlePasses) {
    if (!record || !IsBattlePassExpired(*record)) continue;
    expired.push_back(key);
    OnBattlePassExpired.Invoke(key);
  }
  if (expired.empty()) co_return;
  // A season that ended while the game was closed is dropped: what it left unclaimed is lost.
  for (const std::string& key : expired) RemoveRecord(key);
  co_await SaveBattlePassDataAsync();
}

engine::Task<std::optional<BattlePassRewardClaimResult>> BattlePassManager::HandleExpiredBattlePassAndRestartAsync(
    std::string passTypeId) {
  auto pin = PinForCoroutine();
  const Record record = FindRecord(passTypeId);
  if (passTypeId == passes::LEVEL || !record || !IsBattlePassExpired(*record)) co_return std::nullopt;
  // The record leaves the map before the first await, so a second call that arrives during the
  // payout finds no expired record and pays nothing. The local pointer keeps the data alive for
  // PayOutExpiredAsync.
  RemoveRecord(passTypeId);
  std::optional<BattlePassRewardClaimResult> paid = co_await PayOutExpiredAsync(passTypeId, record);
  co_await CreateNewBattlePassSeasonAsync(passTypeId, false);
  NotifyEventShopSeasonChanged(passTypeId);
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) co_await wallet->SaveCurrencyDataAsync();
  co_await SaveBattlePassDataAsync();
  co_return paid;
}

// Puts a fresh record without looking for an old one, so callers remove theirs first, and leaves
// saving to them. When SeasonEndFrom has no end to give, no record is made.
engine::Task<> BattlePassManager::CreateNewBattlePassSeasonAsync(std::string passTypeId, bool startFromNow) {
  auto pin = PinForCoroutine();
  (void)startFromNow;  // both callers start the new season now
  const engine::DateTime now = CurrentServerTime();
  const std::optional<engine::DateTime> end = SeasonEndFrom(passTypeId, now);
  if (!end) co_return;
  PutRecord(NewRecord(passTypeId, now, *end));
  co_await engine::NextFrame();
}

engine::Task<bool> BattlePassManager::CheckAndResetIfFullyClaimedAsync(std::string passTypeId) {
  auto pin = PinForCoroutine();
  if (!IsReady() || !IsBattlePassFullyClaimed(passTypeId)) co_return false;
  co_await ResetFullyClaimedSeasonAsync(passTypeId);
  // A restart that produced no record skips the event yet still returns true, because the old
  // season is gone either way.
  if (const Record record = FindRecord(passTypeId)) OnXPChanged.Invoke(passTypeId, record->currentXP, record->currentLevel);
  co_return true;
}

engine::Task<> BattlePassManager::ResetFullyClaimedSeasonAsync(std::string passTypeId) {
  auto pin = PinForCoroutine();
  RemoveRecord(passTypeId);
  co_await CreateNewBattlePassSeasonAsync(passTypeId, true);
  NotifyEventShopSeasonChanged(passTypeId);
  co_await SaveBattlePassDataAsync();
}

// Messages that arrive before the manager is ready are dropped; EnsureDefaultBattlePassAsync
// covers content already unlocked at start-up. The tasks are not awaited, so each one saves its
// own record.
void BattlePassManager::OnContentUnlocked(const ContentUnlockEventData& data) {
  if (!IsReady()) return;
  const engine::DateTime now = CurrentServerTime();
  const auto create = [&](const char* id) { CreateBattlePassOnUnlock(id, now).Forget(); };
  switch (data.ContentType) {
    case EContentType::Feature_BattlePass:
      create(passes::DAILY);
      create(passes::LEVEL);
      break;
    case EContentType::Dungeon_Horde: create(passes::HORDE); break;
    case EContentType::Feature_RankingBoard: create(passes::SKIN); break;
    case EContentType::Feature_Minion: create(passes::MINION); break;
    default: break;
  }
}

engine::Task<> BattlePassManager::CreateBattlePassOnUnlock(std::string passTypeId, engine::DateTime unlockTime) {
  auto pin = PinForCoroutine();
  // An existing record wins, so a repeated unlock does not wipe progress.
  if (FindRecord(passTypeId)) co_return;
  const std::optional<engine::DateTime> end = SeasonEndFrom(passTypeId, unlockTime);
  if (!end) co_return;
  Record record = NewRecord(passTypeId, unlockTime, *end);
  if (passTypeId == passes::LEVEL) {
    const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
    // A missing player manager counts as account level 1.
    const int32_t accountLevel = player != nullptr ? player->CurrentLevel() : 1;
    record->currentXP = CalculateCumulativeXPForPlayerLevel(passes::LEVEL, accountLevel);
    record->currentLevel = CalculateLevel(passes::LEVEL, record->currentXP);
  } else if (passTypeId == passes::ARK) {
    const ArkPassLink* ark = ArkPassLink::Current();
    const int32_t stage = std::max(1, ark != nullptr ? ark->GetLastClearStage() : 1);
    record->currentXP = stage;
    // For Ark, currentXP holds the cleared stage, at least 1. The inner max matters because
    // std::clamp needs an upper bound no lower than the lower one: with a GetMaxLevel of 0 the
    // range becomes 1 to 1 and the level is 1.
    record->currentLevel = std::clamp(GetArkPassLevelForStage(stage), 1, std::max(1, GetMaxLevel(passes::ARK)));
  }
  PutRecord(std::move(record));
  co_await SaveBattlePassDataAsync();
}

engine::Task<> BattlePassManager::EnsureArkPassCreatedAsync() {
  auto pin = PinForCoroutine();
  const ArkPassLink* ark = ArkPassLink::Current();
  // Nothing is created outside an active Ark schedule, and a record already held stays as it is.
  if (FindRecord(passes::ARK) || ark == nullptr || !ark->IsArkScheduleActive()) co_return;
  co_await CreateBattlePassOnUnlock(passes::ARK, CurrentServerTime());
  co_await SaveBattlePassDataAsync();
  RecheckArkPassRedDot();
}

engine::Task<> BattlePassManager::ResetArkPassOnSeasonChangeAsync() {
  auto pin = PinForCoroutine();
  if (!FindRecord(passes::ARK)) co_return;
  // The old record must go first, because CreateBattlePassOnUnlock returns early while one exists.
  RemoveRecord(passes::ARK);
  const ArkPassLink* ark = ArkPassLink::Current();
  if (ark != nullptr && ark->IsArkScheduleActive()) co_await CreateBattlePassOnUnlock(passes::ARK, CurrentServerTime());
  // Saved outside the condition so that the removal is stored even when no new Ark season is
  // running.
  co_await SaveBattlePassDataAsync();
  RecheckArkPassRedDot();
}

}  // namespace game
