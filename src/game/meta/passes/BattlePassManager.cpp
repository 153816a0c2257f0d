// The pass manager's records, events, experience and levels. Claims, start-up and seasons are in
// the BattlePassManager*.cpp files beside this one.
#include "game/meta/passes/BattlePassManager.h"

#include <climits>
#include <cmath>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/BalanceValueManager.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

REGISTER_MANAGER(BattlePassManager);

engine::Event<const std::string&, int32_t, int32_t> BattlePassManager::OnXPChanged;
engine::Event<const std::string&, int32_t> BattlePassManager::OnLevelUp;
engine::Event<const std::string&, int32_t, int32_t> BattlePassManager::OnRewardClaimed;
engine::Event<const std::string&> BattlePassManager::OnBattlePassExpired;

const std::vector<std::string>& BattlePassManager::InstantResetEligiblePassIds() {
  static const std::vector<std::string> ids = {passes::HORDE, passes::DAILY, passes::SKIN, passes::MINION};
  return ids;
}

ECurrencyType BattlePassManager::BattlePassRewardDef::GetCurrencyType() const {
  // A reward of another type, or an Id that names no currency, gives None, so callers have to
  // expect None.
  if (Type != ERewardType::Currency) return ECurrencyType::None;
  return engine::EnumTryParse<ECurrencyType>(Id).value_or(ECurrencyType::None);
}

void BattlePassManager::MarkReadyForTests() {
  // The qualified call runs only the base service's initialisation, without whatever this manager
  // adds to it, and its task is not awaited.
  engine::Task<> ready = BaseService::InitializeAsync();
  (void)ready;
}

// ---- records ----

BattlePassManager::Record BattlePassManager::FindRecord(std::string_view passTypeId) const {
  // Entries without a record are passed over, so a caller gets either a usable record or null.
  for (const KeyedRecord& entry : _activeBattlePasses) {
    if (entry.record && entry.key == passTypeId) return entry.record;
  }
  return nullptr;
}

void BattlePassManager::PutRecord(Record record) {
  if (!record) return;
  // The key is copied out first because the record itself is moved away in the next call.
  std::string key = record->battlePassTypeID;
  PutRecord(std::move(key), std::move(record));
}

// Keeps one entry per key: a known key has its record replaced in place and keeps its position, a
// new one goes to the end. A null record is ignored and does not erase the old one.
void BattlePassManager::PutRecord(std::string key, Record record) {
  if (!record) return;
  for (KeyedRecord& existing : _activeBattlePasses) {
    if (existing.key == key) {
      existing.record = std::move(record);
      return;
    }
  }
  _activeBattlePasses.push_back({std::move(key), std::move(record)});
}

void BattlePassManager::RemoveRecord(std::string_view passTypeId) {
  // Entries that hold no record are swept out in the same pass, whatever their key.
  std::erase_if(_activeBattlePasses, [&](const KeyedRecord& entry) { return !entry.record || entry.key == passTypeId; });
}

// The pointer is borrowed from the record list. Look it up again after a record may have been
// replaced or removed instead of keeping it.
BattlePassProgressSaveData* BattlePassManager::GetBattlePassProgress(std::string_view passTypeId) const {
  return FindRecord(passTypeId).get();
}

std::vector<std::string> BattlePassManager::GetActiveBattlePassTypes() const {
  std::vector<std::string> ids;
  for (const KeyedRecord& entry : _activeBattlePasses) {
    if (entry.record && !IsBattlePassExpired(*entry.record)) ids.push_back(entry.key);
  }
  return ids;
}

// Starts the save without waiting for it, so callers go on before it has finished and do not learn
// its result.
void BattlePassManager::StartSave() { SaveBattlePassDataAsync().Forget(); }

// ---- time ----

std::optional<engine::DateTime> BattlePassManager::ServerClockNow() const {
  const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  // An empty result lets a caller tell a missing server clock from a real time; the daily reset
  // depends on that difference.
  if (clock == nullptr) return std::nullopt;
  return clock->NowUnscaled();
}

engine::DateTime BattlePassManager::CurrentServerTime() const {
  // Falls back to the device's UTC clock when there is no server clock, so expiry can always be
  // worked out.
  return engine::DateTime::SpecifyKind(ServerClockNow().value_or(engine::DateTime::UtcNow()), engine::DateTimeKind::Utc);
}

namespace {

engine::DateTime PassTimeFromBinary(int64_t binary) {
  // Zero or an unreadable value becomes the earliest possible time, which makes a pass that ends
  // by its end time count as expired.
  if (binary == 0) return engine::DateTime::MinValue();
  return engine::DateTime::TryFromBinary(binary).value_or(engine::DateTime::MinValue());
}

}  // namespace

// The level pass never expires. The Ark pass follows the Ark schedule, not its end time, and
// counts as running while there is no link or no season data. Every other pass is still active at
// the exact end time and expires just after it.
bool BattlePassManager::IsBattlePassExpired(const BattlePassProgressSaveData& record) const {
  if (record.battlePassTypeID == passes::LEVEL) return false;
  if (record.battlePassTypeID == passes::ARK) {
    const ArkPassLink* ark = ArkPassLink::Current();
    return ark != nullptr && ark->HasCurrentSeasonData() && !ark->IsArkScheduleActive();
  }
  return CurrentServerTime() > PassTimeFromBinary(record.endTime);
}

int64_t BattlePassManager::GetBattlePassRemainingTime(std::string_view passTypeId) const {
  const Record record = FindRecord(passTypeId);
  if (!record) return 0;
  const double seconds = (PassTimeFromBinary(record->endTime) - CurrentServerTime()).TotalSeconds();
  if (seconds <= 0) return 0;
  // Whole seconds, rounded down: with 0.9 seconds left this already gives 0, although the pass has
  // not expired yet.
  return static_cast<int64_t>(std::floor(seconds));
}

std::optional<engine::DateTime> BattlePassManager::SeasonEndFrom(std::string_view passTypeId,
                                                                 engine::DateTime start) const {
  const auto row = _battlePassSchedules.find(std::string(passTypeId));
  if (row == _battlePassSchedules.end()) return std::nullopt;
  // A cycle of less than one day means a season without an end. Otherwise the end is the start
  // plus the cycle, so 28 days from 1 March gives 29 March.
  if (row->second.cycleDay < 1) return EndlessSeasonEnd();
  return engine::DateTime::SpecifyKind(start.AddDaysSaturated(row->second.cycleDay), engine::DateTimeKind::Utc);
}

// ---- levels ----

std::vector<std::pair<int32_t, int32_t>> BattlePassManager::LevelThresholds(std::string_view passTypeId) {
  // Pairs of level and total XP needed, in the order of the rows. A pass whose table is not loaded
  // gives an empty list.
  std::vector<std::pair<int32_t, int32_t>> out;
  const auto add = [&](const auto* rows) {
    if (rows == nullptr) return;
    for (const auto& row : *rows) {
      if (row) out.emplace_back(row->level, std::max(0, row->battlePassLevelXP));
    }
  };
  if (passTypeId == passes::LEVEL) {
    // Running sums of each row's XP, keyed by the pass level of the row.
    if (const auto* rows = GetLevelRows()) {
      // Rows of 100, 150 and 200 XP give thresholds of 100, 250 and 450. The sum is kept in 64
      // bits and clamped only on output, so a long table cannot wrap around.
      int64_t sum = 0;
      for (const auto& row : *rows) {
        if (!row) continue;
        sum += row->battlePassLevelXP;
        out.emplace_back(row->internalLevel, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
      }
    }
  } else if (passTypeId == passes::HORDE) {
    add(GetHordeRows());
  } else if (passTypeId == passes::SKIN) {
    add(GetSkinRows());
  } else if (passTypeId == passes::ARK) {
    add(GetArkRows());
  } else if (passTypeId == passes::MINION) {
    add(GetMinionPassData(passTypeId));
  } else {
    // Any other pass, the daily one included, is read from the cache by its id.
    const auto it = _battlePassDataCache.find(std::string(passTypeId));
    if (it != _battlePassDataCache.end()) add(&it->second);
  }
  return out;
}

// Takes the last level whose threshold is reached and stops at the first one that is not, so the
// rows have to be in ascending order of XP. With thresholds 0, 100 and 250 for levels 1 to 3, 180
// XP gives level 2 and exactly 250 gives level 3. Level 1 is the floor.
int32_t BattlePassManager::CalculateLevel(std::string_view passTypeId, int32_t totalXp) {
  int32_t level = 1;
  for (const auto& [rowLevel, threshold] : LevelThresholds(passTypeId)) {
    if (threshold > totalXp) break;
    level = rowLevel;
  }
  return level;
}

int32_t BattlePassManager::GetMaxLevel(std::string_view passTypeId) {
  const auto thresholds = LevelThresholds(passTypeId);
  // A pass without rows has a top level of 1, which callers can use as a bound without a further
  // check.
  if (thresholds.empty()) return 1;
  int32_t maxLevel = INT32_MIN;
  for (const auto& entry : thresholds) maxLevel = std::max(maxLevel, entry.first);
  return passTypeId == passes::MINION ? std::max(1, maxLevel) : maxLevel;
}

// For the level pass this is the next row's own XP, not the running sum that LevelThresholds
// builds; for the others it is the value stored in the row. Zero also stands for no next level or
// no loaded table.
int32_t BattlePassManager::GetNextLevelXP(std::string_view passTypeId, int32_t currentLevel) {
  const int32_t wanted = currentLevel + 1;
  const auto find = [&](const auto* rows) -> int32_t {
    if (rows == nullptr) return 0;
    for (const auto& row : *rows) {
      if (row && row->level == wanted) return row->battlePassLevelXP;
    }
    return 0;
  };
  if (passTypeId == passes::LEVEL) {
    if (const auto* rows = GetLevelRows()) {
      for (const auto& row : *rows) {
        if (row && row->internalLevel == wanted) return row->battlePassLevelXP;
      }
    }
    return 0;
  }
  if (passTypeId == passes::DAILY) return find(GetDailyRows());
  if (passTypeId == passes::HORDE) return find(GetHordeRows());
  if (passTypeId == passes::SKIN) return find(GetSkinRows());
  if (passTypeId == passes::ARK) return find(GetArkRows());
  if (passTypeId == passes::MINION) return find(GetMinionPassData(passTypeId));
  return 0;
}

// An exact match wins. Otherwise the nearest lower level answers: if the table ends at level 10
// with 900 XP, level 12 also gives 900. With no lower level either, the result is 0.
int32_t BattlePassManager::GetLevelStartXP(std::string_view passTypeId, int32_t level) {
  if (level <= 1) return 0;
  int32_t best = 0;
  bool found = false;
  for (const auto& [rowLevel, threshold] : LevelThresholds(passTypeId)) {
    if (rowLevel == level) return threshold;
    if (rowLevel < level && (!found || rowLevel >= best)) {
      best = rowLevel;
      found = true;
    }
  }
  // Past the top (or in a gap), the highest level below it.
  if (!found) return 0;
  for (const auto& [rowLevel, threshold] : LevelThresholds(passTypeId)) {
    if (rowLevel == best) return threshold;
  }
  return 0;
}

int32_t BattlePassManager::CalculateCumulativeXPForPlayerLevel(std::string_view passTypeId, int32_t accountLevel) {
  if (passTypeId != passes::LEVEL) return 0;
  const auto* rows = GetLevelRows();
  if (rows == nullptr) return 0;
  int64_t sum = 0;
  for (const auto& row : *rows) {
    // Rows are matched by account level here, not by the pass's internal level. Rows of 100, 150
    // and 200 XP at account levels 1, 2 and 3 give 250 for account level 2.
    if (row && row->level <= accountLevel) sum += row->battlePassLevelXP;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// ---- experience ----

void BattlePassManager::AddBattlePassXP(std::string_view passTypeId, int32_t xp) {
  if (!IsReady() || xp < 1 || passTypeId.empty()) return;
  const Record record = FindRecord(passTypeId);
  if (!record) return;
  // For the Ark pass the XP passed in is ignored: its progress is worked out again from the
  // cleared stages.
  if (passTypeId == passes::ARK) {
    SyncArkPassWithClears();
    return;
  }
  if (IsBattlePassExpired(*record)) return;
  int32_t amount = xp;
  if (passTypeId == passes::MINION) {
    const int32_t maxLevel = GetMaxLevel(passTypeId);
    // Checked before the daily limit, so that a pass already at its top level does not use up any
    // of the day's allowance.
    if (maxLevel >= 1 && record->currentLevel >= maxLevel) return;
    amount = ApplyMinionBattlePassDailyLimit(*record, amount);
    if (amount < 1) return;
  }
  // The events take a std::string, so the view is copied once and the copy serves all the calls
  // below.
  const std::string id(passTypeId);
  // Added up in 64 bits and capped, so the total stops at INT32_MAX instead of overflowing.
  record->currentXP = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(record->currentXP) + amount));
  const int32_t level = CalculateLevel(id, record->currentXP);
  // The level only ever rises here. A gain that crosses several levels raises OnLevelUp once, with
  // the final level, and OnXPChanged follows with both values up to date.
  if (level > record->currentLevel) {
    record->currentLevel = level;
    OnLevelUp.Invoke(id, level);
  }
  OnXPChanged.Invoke(id, record->currentXP, record->currentLevel);
  StartSave();
  RecheckMinionPassRedDot(id);
}

void BattlePassManager::RecheckMinionPassRedDot(std::string_view passTypeId) {
  if (passTypeId != passes::MINION) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckMinionBattlePassRewardAvailability();
}

void BattlePassManager::OnPlayerLevelChanged(const PlayerLevelChangedData& data) {
  if (!IsReady() || !FindRecord(passes::LEVEL) || data.NewLevel <= data.OldLevel) return;
  const auto* rows = GetLevelRows();
  if (rows == nullptr) return;
  int64_t sum = 0;
  // Adds up the XP of every account level gained, leaving out the old one: going from 3 to 5 adds
  // the rows of levels 4 and 5. The total goes in with one call, so listeners hear of one change
  // and one save is started.
  for (int32_t level = data.OldLevel + 1; level <= data.NewLevel; ++level) {
    for (const auto& row : *rows) {
      if (row && row->level == level) {
        sum += row->battlePassLevelXP;
        break;
      }
    }
  }
  if (sum > 0) AddBattlePassXP(passes::LEVEL, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
}

int32_t BattlePassManager::GetArkPassLevelForStage(int32_t lastClearedStage) {
  const auto* rows = GetArkRows();
  // Without a table, each cleared stage counts as one pass level.
  if (rows == nullptr || rows->empty()) return lastClearedStage;
  int32_t result = 0;
  for (const auto& row : SortedRows(*rows)) {
    // The XP column holds the stage a level needs; a row without one needs the stage equal to its
    // level, and never less than 1. With levels 1, 2 and 3 needing stages 1, 5 and 10, stage 7
    // gives level 2. The early stop relies on the sorted rows.
    const int32_t required = std::max(1, row->battlePassLevelXP >= 1 ? row->battlePassLevelXP : row->level);
    if (required > lastClearedStage) break;
    result = row->level;
  }
  return result;
}

void BattlePassManager::SyncArkPassWithClears() {
  const Record record = FindRecord(passes::ARK);
  ArkPassLink* ark = ArkPassLink::Current();
  if (!record || ark == nullptr) return;
  // The record's XP is the last cleared stage itself, counted as at least 1 even before any clear.
  // It is overwritten, not added to, so repeating the sync with the same clears changes nothing.
  const int32_t stage = std::max(1, ark->GetLastClearStage());
  const int32_t maxLevel = std::max(1, GetMaxLevel(passes::ARK));
  const int32_t level = std::clamp(GetArkPassLevelForStage(stage), 1, maxLevel);
  const bool xpChanged = record->currentXP != stage;
  record->currentXP = stage;
  const bool levelChanged = level != record->currentLevel;
  if (levelChanged) {
    record->currentLevel = level;
    OnLevelUp.Invoke(passes::ARK, level);
  }
  // Listeners and the save are left alone when nothing has changed, but the red dot is checked
  // after every sync.
  if (xpChanged || levelChanged) {
    OnXPChanged.Invoke(passes::ARK, record->currentXP, record->currentLevel);
    StartSave();
  }
  RecheckArkPassRedDot();
}

void BattlePassManager::RecheckArkPassRedDot() {
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkPassRewardAvailability();
}

// ---- the minion pass's daily limit ----

int32_t BattlePassManager::GetMinionBattlePassDailyXPLimit() const {
  const BalanceValueManager* values = FindManagerQuietly<BalanceValueManager>();
  // A limit of zero or less means no limit to the callers, so a missing balance manager leaves the
  // XP unrestricted.
  if (values == nullptr) return 0;
  return engine::SaturateFloatToInt32(values->GetValue(MINION_BATTLEPASS_DAILY_LIMIT_BALANCE_ID));
}

void BattlePassManager::CheckMinionBattlePassDailyReset(BattlePassProgressSaveData& record) {
  const std::optional<engine::DateTime> serverNow = ServerClockNow();
  // Without the server clock the counter is left as it is; the device's clock is not used for the
  // reset.
  if (!serverNow) return;
  const engine::DateTime now = engine::DateTime::SpecifyKind(*serverNow, engine::DateTimeKind::Utc);
  engine::DateTime last = engine::DateTime::MinValue();
  if (record.lastDailyResetTime > 0) {
    try {
      last = engine::DateTime::FromUnixTimeSeconds(record.lastDailyResetTime);
    } catch (const std::exception&) {
      // A stored time that cannot be converted counts as the earliest date, which leads to a reset
      // below.
      last = engine::DateTime::MinValue();
    }
  }
  // Calendar dates are compared, not elapsed hours: a reset at 23:50 is followed by another at
  // 00:10. A clock that moves back to an earlier day resets nothing, and a record never reset
  // before starts its count now.
  if (now.Date() > last.Date() || record.lastDailyResetTime <= 0) {
    record.dailyEarnedXP = 0;
    record.lastDailyResetTime = now.ToUnixTimeSeconds();
  }
}

int32_t BattlePassManager::ApplyMinionBattlePassDailyLimit(BattlePassProgressSaveData& record, int32_t requestedXp) {
  // The reset comes first so that yesterday's XP does not count against today's room. With a limit
  // of 500 and 450 earned, a request for 80 is granted 50 and the counter reaches 500. Without a
  // limit the request passes whole and is not counted.
  CheckMinionBattlePassDailyReset(record);
  const int32_t limit = GetMinionBattlePassDailyXPLimit();
  if (limit <= 0) return requestedXp;
  const int32_t room = limit - record.dailyEarnedXP;
  if (room < 1) return 0;
  const int32_t granted = std::min(requestedXp, room);
  record.dailyEarnedXP += granted;
  return granted;
}

int32_t BattlePassManager::GetMinionBattlePassDailyEarnedXP() {
  const Record record = FindRecord(passes::MINION);
  if (!record) return 0;
  // Reading the figure can also reset it, so the first call on a new day gives 0.
  CheckMinionBattlePassDailyReset(*record);
  return record->dailyEarnedXP;
}

int32_t BattlePassManager::GetMinionBattlePassRemainingDailyXP() {
  const int32_t limit = GetMinionBattlePassDailyXPLimit();
  // INT32_MAX stands for no limit. Otherwise the result is held at 0 or above, even when the limit
  // is now lower than what was already earned today.
  if (limit < 1) return INT32_MAX;
  return std::max(0, limit - GetMinionBattlePassDailyEarnedXP());
}

}  // namespace game
