// The buff half of the horde dungeon manager: the buff table, the day's three buffs (the
// server's, or the one personal draw of a UTC day), the popup's once-a-day flag, and the queries
// and run counters the battle code reads.

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/server/services/GameDataService.h"
#include "game/server/ServerManager.h"

namespace game {

namespace {

constexpr const char* HB_LOG = "[HordeDungeonManager] ";
// Attacks 3, 6, 9 and so on each add one stack for the unit type that made them, so 8 attacks give
// 2 stacks.
constexpr int32_t HORDE_ATTACKS_PER_STACK = 3;
constexpr int32_t HORDE_KILLS_PER_STACK = 15;
// The base's health is judged on the level-up call that reports exactly this level.
constexpr int32_t HORDE_HEALTH_CHECK_LEVEL = 15;
// Half health still counts as kept: the level-up check passes at 0.5, and the damage check fails
// only below it.
constexpr float HORDE_HEALTH_KEPT_RATIO = 0.5f;

// Zero or a negative number stands for no stored date and is never today. Otherwise calendar days
// are compared, so 23:59 and 00:01 two minutes later count as different days.
bool HordeIsToday(int64_t packed, const engine::DateTime& now) {
  if (packed <= 0) return false;
  return RaceTowerClock::Unpack(packed).Date() == now.Date();
}

}  // namespace

// ---------------------------------------------------------------- records

std::string HordeDailyBuff::IconPathOf(int32_t buffId) { return engine::Format("Buffs/{0:D6}", buffId); }

std::string HordeDailyBuff::GetBuffNameWithLevel() const {
  const std::string name = buffData ? LocalizationManager::GetLocalizedText(buffData->buffName) : std::string();
  return engine::Format("{0}\nLv. {1}", name, static_cast<int32_t>(level));
}

// Fills each {value} in the localized text with the value of this buff's level. The search resumes
// after the inserted number, so replaced text is not scanned again. A buff without its table row
// gives an empty string.
std::string HordeDailyBuff::GetFormattedDescription() const {
  if (!buffData) return {};
  std::string text = LocalizationManager::GetLocalizedText(buffData->buffDescription);
  const std::string value = std::to_string(GetCurrentValue());
  const std::string placeholder = "{value}";
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// ---------------------------------------------------------------- the table and the day's list

void HordeDungeonManager::InitializeBuffSystem() {
  // Stays empty when the asset is missing, does not parse or throws. SetBuffRows still runs then,
  // so a failed load leaves an initialized system with an empty table and no active buffs.
  std::vector<HordeBuffData> rows;
  try {
    std::shared_ptr<engine::TextAsset> asset = engine::AssetDatabase::Default().Load<engine::TextAsset>(BUFF_TABLE_PATH);
    if (!asset) {
      RLog::LogError(std::string(HB_LOG) + "HordeBuffData.json을 찾을 수 없습니다!");
    } else {
      // A text that is no object, or an object without "datas", is a broken table.
      std::optional<std::vector<HordeBuffData>> list = engine::json::TryReadDatas<HordeBuffData>(asset->textWithoutBom());
      if (!list) {
        RLog::LogError(std::string(HB_LOG) + "HordeBuffData.json 파싱 실패!");
      } else {
        rows = std::move(*list);
      }
    }
  } catch (...) {
    RLog::LogError(std::string(HB_LOG) + "버프 데이터 로드 오류: " + RLog::MessageOf(std::current_exception()));
  }
  try {
    SetBuffRows(rows);
  } catch (...) {
    // With the flag down, IsHordeDungeonContext answers false, so the bonus queries that ask it
    // give 0, and both server refresh paths return without touching the stored ids.
    _isBuffSystemInitialized = false;
    RLog::LogError(std::string(HB_LOG) + "일일 버프 시스템 초기화 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Replaces the whole table. Rows with an id of 0 or less are dropped, because 0 marks an empty
// slot in the id lists; when two rows share an id, the later one stays.
void HordeDungeonManager::SetBuffRows(const std::vector<HordeBuffData>& rows) {
  _buffDataMap.clear();
  for (const HordeBuffData& row : rows)
    if (row.buffId > 0) _buffDataMap[row.buffId] = std::make_shared<HordeBuffData>(row);
  // The day's entries hold pointers to the rows they were built from, so the list is rebuilt to
  // point at the new ones. The flag goes up only after this succeeds.
  UpdateCurrentDailyBuffsList();
  _isBuffSystemInitialized = true;
}

std::map<int32_t, HordeBuffData> HordeDungeonManager::GetAllBuffData() const {
  std::map<int32_t, HordeBuffData> copy;
  for (const auto& [id, row] : _buffDataMap) copy[id] = *row;
  return copy;
}

// Without a server time the answer is false, which makes the day's list fall back to the server's
// ids.
bool HordeDungeonManager::ArePersonalBuffsValidToday() const {
  const std::optional<engine::DateTime> now = ServerNow();
  return now && HordeIsToday(_dailyBuffSaveData.lastPersonalRefreshDate, *now);
}

// Builds the active list from the personal ids when they were drawn today, else from the server's.
// The position of an id sets its level: ids 7, 0, 9 give buff 7 at level 1 and buff 9 at level 3.
// Call it after a change to the ids, the personal flag, the dates or the table, since the queries
// read only the finished list.
void HordeDungeonManager::UpdateCurrentDailyBuffsList() {
  auto list = std::make_shared<std::vector<HordeDailyBuff>>();
  const bool personal = _dailyBuffSaveData.hasPersonalBuffs && ArePersonalBuffsValidToday();
  const std::vector<int32_t>& ids = personal ? _dailyBuffSaveData.personalBuffIds : _dailyBuffSaveData.dailyBuffIds;
  for (size_t p = 0; p < ids.size() && p < 3; ++p) {
    const auto row = _buffDataMap.find(ids[p]);
    // A skipped slot does not move the later ones up, because the level comes from p and not from
    // the size of the list.
    if (ids[p] <= 0 || row == _buffDataMap.end()) continue;
    HordeDailyBuff buff;
    buff.buffId = ids[p];
    buff.iconPath = HordeDailyBuff::IconPathOf(ids[p]);
    buff.level = static_cast<HordeBuffLevel>(static_cast<int32_t>(p) + 1);
    buff.buffData = row->second;
    list->push_back(std::move(buff));
  }
  // The new list is built apart and then swapped in, so a caller that still shares the old one
  // sees it unchanged.
  CurrentDailyBuffs = std::move(list);
}

// The pointer leads into the current list and goes stale once that list is replaced and released,
// so use it at once. If two of the day's buffs share an effect type, the one in the lower slot
// answers.
const HordeDailyBuff* HordeDungeonManager::GetActiveBuffByEffectType(HordeBuffEffectType effectType) const {
  if (!CurrentDailyBuffs) return nullptr;
  for (const HordeDailyBuff& buff : *CurrentDailyBuffs)
    if (buff.buffData && buff.buffData->effectType == effectType) return &buff;
  return nullptr;
}

bool HordeDungeonManager::IsBuffActive(int32_t buffId) const {
  if (!CurrentDailyBuffs) return false;
  return std::any_of(CurrentDailyBuffs->begin(), CurrentDailyBuffs->end(),
                     [buffId](const HordeDailyBuff& buff) { return buff.buffId == buffId; });
}

// Returns 0 for an inactive effect, so callers can multiply or add the result without a separate
// check.
int32_t HordeDungeonManager::GetBuffValueByEffectType(HordeBuffEffectType effectType) const {
  const HordeDailyBuff* buff = GetActiveBuffByEffectType(effectType);
  return buff ? buff->GetCurrentValue() : 0;
}

// The gate for the bonus queries: horde mode, a selected stage that is a horde stage, and a loaded
// buff system must all hold. The run counters below do not all ask it when they count, but their
// bonus getters do when they are read.
bool HordeDungeonManager::IsHordeDungeonContext() const {
  const SceneManager* scenes = FindManagerQuietly<SceneManager>();
  return scenes != nullptr && scenes->CurrentGameMode == GameModeType::Horde && IsHordeStage(scenes->SelectedStageID) &&
         _isBuffSystemInitialized;
}

// ---------------------------------------------------------------- refresh

void HordeDungeonManager::UpdateDailyBuffsFromServer(const std::optional<std::vector<int32_t>>& dailyBuffIds) {
  try {
    // The three positions are the three levels, so a list of another length is refused whole and
    // the stored ids stay.
    if (!dailyBuffIds || dailyBuffIds->size() != 3) {
      RLog::LogError(engine::Format("[HordeDungeonManager] 잘못된 일일 버프 데이터: {0}개",
                                    dailyBuffIds ? static_cast<int32_t>(dailyBuffIds->size()) : 0));
      return;
    }
    if (!_isBuffSystemInitialized) return;
    const std::optional<engine::DateTime> now = ServerNow();
    const std::vector<int32_t>& stored = _dailyBuffSaveData.dailyBuffIds;
    // An empty stored list also counts as all zero, since all_of is true on an empty range.
    const bool allZero = std::all_of(stored.begin(), stored.end(), [](int32_t id) { return id == 0; });
    // A missing date becomes the earliest possible one, so any later server day counts as new.
    const engine::DateTime last = _dailyBuffSaveData.lastRefreshDate < 1
                                      ? engine::DateTime::MinValue()
                                      : RaceTowerClock::Unpack(_dailyBuffSaveData.lastRefreshDate);
    const bool newDay = now && now->Date() > last.Date();
    // The stored ids are kept only if they hold something, were already loaded and belong to the
    // current day. Without a server time no day counts as new, so loaded ids stay. Stored
    // yesterday and called today, they are replaced.
    if (!allZero && !newDay && _dailyBuffSaveData.isBuffDataLoaded) return;
    _dailyBuffSaveData.dailyBuffIds = *dailyBuffIds;
    // Without a server time 0 is stored, which makes the next call that has one treat the ids as
    // out of date.
    _dailyBuffSaveData.lastRefreshDate = now ? RaceTowerClock::Pack(*now) : 0;
    _dailyBuffSaveData.isBuffDataLoaded = true;
    UpdateCurrentDailyBuffsList();
    SaveDungeonProgress();
  } catch (...) {
    RLog::LogError(std::string(HB_LOG) + "서버 응답에서 일일 버프 업데이트 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
}

// Fetches the game data again and takes its three ids without the new-day test of
// UpdateDailyBuffsFromServer. A failed reply, or one without exactly three ids, changes nothing.
// The manager is pinned before the first suspension, and the pin lasts until the coroutine ends.
engine::Task<> HordeDungeonManager::RefreshDailyBuffsOnDateChangeAsync() {
  auto pin = PinForCoroutine();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (!_isBuffSystemInitialized || server == nullptr) co_return;
  try {
    auto reply = co_await server->RefreshGameDataAsync();
    if (!reply || reply->hasError || !reply->data || reply->data->dailyHordeBuff.size() != 3) co_return;
    const std::optional<engine::DateTime> now = ServerNow();
    _dailyBuffSaveData.dailyBuffIds = reply->data->dailyHordeBuff;
    _dailyBuffSaveData.lastRefreshDate = now ? RaceTowerClock::Pack(*now) : 0;
    // Clearing the flag makes the list rebuild below use the server's ids. The personal draw date
    // is left alone, so a draw already made on this day still blocks another.
    _dailyBuffSaveData.hasPersonalBuffs = false;
    _dailyBuffSaveData.isBuffDataLoaded = true;
    UpdateCurrentDailyBuffsList();
    SaveDungeonProgress();
  } catch (...) {
    RLog::LogError(std::string(HB_LOG) + "날짜 변경 일일 버프 갱신 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Refuses without a server time, since the day can't be told. A date of 0 or less means no draw
// was made yet. Days are compared for inequality, not order, so a stored date that lies ahead of
// the clock does not block the draw.
bool HordeDungeonManager::CanRefreshPersonalBuffs() const {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) return false;
  const int64_t last = _dailyBuffSaveData.lastPersonalRefreshDate;
  if (last <= 0) return true;
  // A stored date that no longer reads (a damaged record) must not lock the draw for good.
  const std::optional<engine::DateTime> drawn = engine::DateTime::TryFromBinary(last);
  if (!drawn) {
    RLog::LogError(std::string(HB_LOG) + "개인 버프 날짜 확인 오류: " + engine::Format("unreadable date {0}", last));
    return true;
  }
  return drawn->Date() != now->Date();
}

// Weighted draw among the rows that have a positive value at this level and a positive weight and
// are not excluded. Returns 0 when none qualifies. The table is an ordered map, so the same random
// number over the same table picks the same row.
int32_t HordeDungeonManager::SelectRandomBuffByLevel(HordeBuffLevel level, const std::vector<int32_t>& excluded) {
  std::vector<std::shared_ptr<const HordeBuffData>> candidates;
  // Summed in 64 bits so that large weights can't overflow; the sum is cut to the 32-bit limit
  // only for the call to Range.
  int64_t total = 0;
  for (const auto& [id, row] : _buffDataMap) {
    if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
    const int32_t value = level == HordeBuffLevel::Level1   ? row->normalValue
                          : level == HordeBuffLevel::Level2 ? row->epicValue
                                                            : row->specialValue;
    if (value <= 0 || row->weight <= 0) continue;
    candidates.push_back(row);
    total += row->weight;
  }
  if (candidates.empty()) return 0;
  engine::Random& random = BuffRandom != nullptr ? *BuffRandom : engine::Random::Shared();
  const int64_t r = random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (const auto& row : candidates) {
    running += row->weight;
    // The first row whose running sum passes r wins. With weights 50, 30 and 20, r = 49 picks the
    // first, r = 50 the second and r = 80 the third, so each row owns as many numbers as its
    // weight.
    if (running > r) return row->buffId;
  }
  // Reached only if r is not below the total; the last candidate then answers.
  return candidates.back()->buffId;
}

// Draws one id per level in ascending order and excludes the earlier picks, so a buff can't fill
// two slots. The result has three entries in level order.
std::vector<int32_t> HordeDungeonManager::GeneratePersonalBuffs() {
  std::vector<int32_t> drawn;
  for (HordeBuffLevel level : {HordeBuffLevel::Level1, HordeBuffLevel::Level2, HordeBuffLevel::Level3}) {
    std::vector<int32_t> excluded;
    for (int32_t id : drawn)
      if (id != 0) excluded.push_back(id);
    // A 0 for a level without candidates is still stored. It holds the position, so a later draw
    // keeps its own level.
    drawn.push_back(SelectRandomBuffByLevel(level, excluded));
  }
  return drawn;
}

// Returns true only when a new draw was made; a draw already used today, a missing server time or
// an exception gives false.
bool HordeDungeonManager::RefreshPersonalBuffs() {
  if (!CanRefreshPersonalBuffs()) return false;
  try {
    _dailyBuffSaveData.personalBuffIds = GeneratePersonalBuffs();
    _dailyBuffSaveData.lastPersonalRefreshDate = RaceTowerClock::Pack(*ServerNow());
    _dailyBuffSaveData.hasPersonalBuffs = true;
    // The rebuild reads the ids, the date and the flag, so all three have to be set first. Without
    // today's date the list would still show the server's buffs.
    UpdateCurrentDailyBuffsList();
    SaveDungeonProgress();
    return true;
  } catch (...) {
    RLog::LogError(std::string(HB_LOG) + "개인 버프 새로고침 오류: " + RLog::MessageOf(std::current_exception()));
    return false;
  }
}

// MinValue means the popup was not shown yet. After that only a strictly later day allows it, so a
// clock that moves back does not bring the popup up again.
bool HordeDungeonManager::CanShowBuffPopupToday() const {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) return false;
  if (_lastBuffPopupShowDate == engine::DateTime::MinValue()) return true;
  return now->Date() > _lastBuffPopupShowDate.Date();
}

// Saved at once, so the mark does not wait for another save. Without a server time nothing is
// marked.
void HordeDungeonManager::MarkBuffPopupShownToday() {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) return;
  _lastBuffPopupShowDate = *now;
  SaveDungeonProgress();
}

bool HordeDungeonManager::ShouldShowBuffPopupForCurrentStage() const {
  // The theme is the stage id without its last two digits: stage 305 belongs to theme 3.
  return IsThemePlayableToday(_currentStageID / 100) && CurrentDailyBuffs && !CurrentDailyBuffs->empty();
}

// ---------------------------------------------------------------- run counters

void HordeDungeonManager::ResetAttackCounts() {
  _unitAttackCounts.clear();
  _unitAttackBonusStacks.clear();
}
void HordeDungeonManager::ResetKillCounts() {
  _totalKillCount = 0;
  _killCountBonusStacks = 0;
}
void HordeDungeonManager::ResetLevelUpCounts() {
  _totalLevelUpCount = 0;
  _levelUpBonusStacks = 0;
}
void HordeDungeonManager::ResetHealthMaintainTracking() {
  // Health counts as kept until a drop is seen, so a run in which the base takes no damage passes
  // the check.
  _healthMaintainConditionMet = true;
  _healthMaintainBuffActivated = false;
}
void HordeDungeonManager::ResetCriticalHitStacks() {
  // The overall count and the per-unit counts are cleared together, because
  // ConsumeCriticalHitStacks subtracts a unit's stacks from the overall count.
  _criticalHitStacks = 0;
  _unitCriticalStacks.clear();
}

// Clears the counters of all five stacking effects for a new run. The day's buffs are not touched.
void HordeDungeonManager::ResetBattleCounters() {
  ResetAttackCounts();
  ResetKillCounts();
  ResetLevelUpCounts();
  ResetHealthMaintainTracking();
  ResetCriticalHitStacks();
}

// Counts per unit type and only while the buff is active; Marine never gains stacks. The remainder
// test adds a stack on the attack that completes a group of three, so the attack count must keep
// running and not restart at each stack.
void HordeDungeonManager::OnUnitAttack(EUnitType unitType) {
  if (unitType == EUnitType::Marine || !IsBuffActive(HordeBuffEffectType::AttackCountDamageBonus)) return;
  if (++_unitAttackCounts[unitType] % HORDE_ATTACKS_PER_STACK == 0) ++_unitAttackBonusStacks[unitType];
}

// Value times stacks: with a value of 5, a unit with 7 attacks has 2 stacks and gets 10. A unit
// without a stack has no entry and gets 0.
int32_t HordeDungeonManager::GetAttackCountDamageBonus(EUnitType unitType) const {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::AttackCountDamageBonus)) return 0;
  const auto it = _unitAttackBonusStacks.find(unitType);
  return it == _unitAttackBonusStacks.end()
             ? 0
             : GetBuffValueByEffectType(HordeBuffEffectType::AttackCountDamageBonus) * it->second;
}

void HordeDungeonManager::OnEnemyKilled() {
  if (!IsBuffActive(HordeBuffEffectType::KillCountDamageBonus)) return;
  // Kills are counted for the whole team, one stack for each 15: 32 kills give 2 stacks.
  if (++_totalKillCount % HORDE_KILLS_PER_STACK == 0) ++_killCountBonusStacks;
}

int32_t HordeDungeonManager::GetKillCountDamageBonus() const {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::KillCountDamageBonus)) return 0;
  return GetBuffValueByEffectType(HordeBuffEffectType::KillCountDamageBonus) * _killCountBonusStacks;
}

int32_t HordeDungeonManager::GetLevelUpDamageBonus() const {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::LevelUpDamageBonus)) return 0;
  return GetBuffValueByEffectType(HordeBuffEffectType::LevelUpDamageBonus) * _levelUpBonusStacks;
}

// Serves two effects. Each call adds a level-up stack while that buff is active; separately, the
// call for level 15 decides once whether the health bonus turns on for the rest of the run.
void HordeDungeonManager::OnLevelUpForBuffs(int32_t newLevel) {
  if (IsBuffActive(HordeBuffEffectType::LevelUpDamageBonus)) {
    ++_totalLevelUpCount;
    ++_levelUpBonusStacks;
  }
  if (newLevel != HORDE_HEALTH_CHECK_LEVEL || !IsBuffActive(HordeBuffEffectType::HealthMaintainDamageBonus) ||
      _healthMaintainBuffActivated || !_healthMaintainConditionMet)
    return;
  const BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  const BaseController* base = bases != nullptr ? bases->CurrentBase() : nullptr;
  // Without a base neither flag changes, so the health condition is left undecided.
  if (base == nullptr) return;
  if (base->HealthRatio() >= HORDE_HEALTH_KEPT_RATIO) {
    _healthMaintainBuffActivated = true;
  } else {
    _healthMaintainConditionMet = false;
  }
}

// Before the level 15 check, one drop below half ends the chance for this run; later healing does
// not bring it back, because only a reset sets the condition again. Once the bonus is on, further
// damage no longer matters.
void HordeDungeonManager::OnBaseDamaged(const BaseDamageEventData& data) {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::HealthMaintainDamageBonus)) return;
  if (!_healthMaintainConditionMet || _healthMaintainBuffActivated) return;
  const BaseController* base = data.BaseController.Get();
  if (base != nullptr && base->HealthRatio() < HORDE_HEALTH_KEPT_RATIO) _healthMaintainConditionMet = false;
}

bool HordeDungeonManager::IsHealthMaintainBuffActivated() const {
  return _healthMaintainBuffActivated && IsBuffActive(HordeBuffEffectType::HealthMaintainDamageBonus);
}

int32_t HordeDungeonManager::GetHealthMaintainDamageBonus() const {
  if (!IsHordeDungeonContext() || !IsHealthMaintainBuffActivated()) return 0;
  return GetBuffValueByEffectType(HordeBuffEffectType::HealthMaintainDamageBonus);
}

// Counts without asking for the buff or the mode; the queries below do that, so these stacks have
// an effect only when both hold.
void HordeDungeonManager::OnCriticalHit(EUnitType unitType) {
  ++_unitCriticalStacks[unitType];
  ++_criticalHitStacks;
}

int32_t HordeDungeonManager::GetCriticalHitDamageBonus(EUnitType unitType) const {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::CriticalHitDamageBonus)) return 0;
  const auto it = _unitCriticalStacks.find(unitType);
  if (it == _unitCriticalStacks.end() || it->second <= 0) return 0;
  return GetBuffValueByEffectType(HordeBuffEffectType::CriticalHitDamageBonus) * it->second;
}

// Takes a unit's stacks and returns their number, not a damage value. Read
// GetCriticalHitDamageBonus first, since it gives 0 afterwards. With 4 stacks on one unit and 3 on
// another, consuming the first returns 4 and lowers the overall count from 7 to 3.
int32_t HordeDungeonManager::ConsumeCriticalHitStacks(EUnitType unitType) {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::CriticalHitDamageBonus)) return 0;
  const auto it = _unitCriticalStacks.find(unitType);
  if (it == _unitCriticalStacks.end()) return 0;
  const int32_t stacks = it->second;
  it->second = 0;
  _criticalHitStacks = std::max(0, _criticalHitStacks - stacks);
  return stacks;
}

// ---------------------------------------------------------------- slots, races and cooldowns

int32_t HordeDungeonManager::GetUnitPromotionCount(EUnitType unitType) const {
  CardManager* cards = FindBattleService<CardManager>();
  // Four selections make one promotion and the division drops the rest: 7 give 1, 8 give 2.
  return cards != nullptr ? cards->GetUnitSelectionCount(unitType) / 4 : 0;
}

int32_t HordeDungeonManager::GetPromotionCooldownReduction(EUnitType unitType) const {
  if (!IsHordeDungeonContext() || !IsBuffActive(HordeBuffEffectType::PromotionCooldownReduction)) return 0;
  const int32_t count = GetUnitPromotionCount(unitType);
  // The reduction grows with each promotion: 2 promotions at a value of 10 give 20.
  return count > 0 ? count * GetBuffValueByEffectType(HordeBuffEffectType::PromotionCooldownReduction) : 0;
}

namespace {

// The deployed units' types grouped by race (race None left out), groups in the order first met.
std::vector<std::vector<EUnitType>> HordeRaceGroups(const std::vector<UnitController*>& units, DamageCalculationManager& damage) {
  // A vector of pairs and not a map, so the groups keep the order in which their races appear.
  std::vector<std::pair<EUnitRaceType, std::vector<EUnitType>>> groups;
  for (UnitController* unit : units) {
    if (unit == nullptr) continue;
    const EUnitRaceType race = damage.GetUnitRaceType(unit->UnitType());
    if (race == EUnitRaceType::None) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [race](const auto& g) { return g.first == race; });
    if (it == groups.end()) {
      groups.push_back({race, {}});
      // Taken anew because push_back may move the vector's storage and leave the old iterator
      // invalid.
      it = groups.end() - 1;
    }
    it->second.push_back(unit->UnitType());
  }
  std::vector<std::vector<EUnitType>> out;
  for (auto& group : groups) out.push_back(std::move(group.second));
  return out;
}

}  // namespace

// Lists the units whose race at least one other deployed unit shares. For races A, B, A the two A
// units are returned, next to each other; units without a race are not.
std::vector<EUnitType> HordeDungeonManager::GetOverlappingRaceUnits() const {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  if (!IsHordeDungeonContext() || spawns == nullptr || damage == nullptr) return {};
  const std::vector<UnitController*> units = spawns->GetAllSpawnedUnits();
  if (units.size() < 2) return {};
  std::vector<EUnitType> result;
  for (const auto& group : HordeRaceGroups(units, *damage))
    if (group.size() > 1) result.insert(result.end(), group.begin(), group.end());
  return result;
}

std::vector<EUnitType> HordeDungeonManager::GetNonOverlappingRaceUnits() const {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  if (spawns == nullptr || damage == nullptr) return {};
  const std::vector<UnitController*> units = spawns->GetAllSpawnedUnits();
  std::vector<EUnitType> result;
  // A lone unit has nothing to overlap with, so it is returned without looking at its race. With
  // two or more, units of race None are left out by the grouping.
  if (units.size() < 2) {
    for (UnitController* unit : units)
      if (unit != nullptr) result.push_back(unit->UnitType());
    return result;
  }
  for (const auto& group : HordeRaceGroups(units, *damage))
    if (group.size() == 1) result.push_back(group.front());
  return result;
}

bool HordeDungeonManager::IsUnitInOverlappingRace(EUnitType unitType) const {
  if (!IsHordeDungeonContext()) return false;
  const std::vector<EUnitType> units = GetOverlappingRaceUnits();
  return std::find(units.begin(), units.end(), unitType) != units.end();
}

bool HordeDungeonManager::IsUnitInMiddleSlots(EUnitType unitType) const {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  if (!IsHordeDungeonContext() || spawns == nullptr) return false;
  const int32_t slot = spawns->GetUnitSlotIndex(unitType);
  // Slots 1 to 3 are the middle; the cooldown code treats 0 and 4 as the edges.
  return slot >= 1 && slot <= 3;
}

bool HordeDungeonManager::IsUnitDeployed(EUnitType unitType) const {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  if (!IsHordeDungeonContext() || spawns == nullptr) return false;
  for (UnitController* unit : spawns->GetAllSpawnedUnits())
    if (unit != nullptr && unit->UnitType() == unitType) return true;
  return false;
}

std::vector<EUnitType> HordeDungeonManager::GetMiddleSlotUnits() const {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  std::vector<std::pair<int32_t, EUnitType>> slotted;
  if (spawns == nullptr) return {};
  for (UnitController* unit : spawns->GetAllSpawnedUnits()) {
    if (unit == nullptr) continue;
    const int32_t slot = spawns->GetUnitSlotIndex(unit->UnitType());
    if (slot >= 1 && slot <= 3) slotted.push_back({slot, unit->UnitType()});
  }
  // The spawn list need not follow the slots, so the units are sorted to come out in slot order.
  std::sort(slotted.begin(), slotted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<EUnitType> result;
  for (const auto& entry : slotted) result.push_back(entry.second);
  return result;
}

// Sums the card selections of the deployed units other than the given type; types that are not on
// the field add nothing.
int32_t HordeDungeonManager::GetOtherUnitsCardSelectionTotal(EUnitType excludeUnitType) const {
  CardManager* cards = FindBattleService<CardManager>();
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  if (!IsHordeDungeonContext() || cards == nullptr || spawns == nullptr) return 0;
  int32_t total = 0;
  for (UnitController* unit : spawns->GetAllSpawnedUnits())
    if (unit != nullptr && unit->UnitType() != excludeUnitType) total += cards->GetUnitSelectionCount(unit->UnitType());
  return total;
}

float HordeDungeonManager::CooldownFactorOf(int32_t reductionPercent) {
  return CooldownAccelerationManager::PromotionAccelerationFor(reductionPercent);
}

// Recomputes the cooldown factor of each deployed unit from two effects, one for units alone in
// their race and one for the edge slots. A unit that meets both gets the product: 1.2 and 1.1 give
// 1.32. Units that meet neither are still set to 1.0, so a unit that lost its condition does not
// keep the old factor.
void HordeDungeonManager::ApplyNonOverlapTypeCooldownBuff() {
  UnitSpawnManager* spawns = FindBattleService<UnitSpawnManager>();
  CooldownAccelerationManager* cooldowns = FindBattleService<CooldownAccelerationManager>();
  if (!IsHordeDungeonContext() || spawns == nullptr || cooldowns == nullptr) return;
  const bool nonOverlap = IsBuffActive(HordeBuffEffectType::NonOverlapTypeCooldown);
  const float a = nonOverlap ? CooldownFactorOf(GetBuffValueByEffectType(HordeBuffEffectType::NonOverlapTypeCooldown)) : 1.0f;
  const float b = IsBuffActive(HordeBuffEffectType::EdgeUnitsCooldown)
                      ? CooldownFactorOf(GetBuffValueByEffectType(HordeBuffEffectType::EdgeUnitsCooldown))
                      : 1.0f;
  // Worked out once before the loop, since it depends on the whole field and not on a single unit.
  const std::vector<EUnitType> favoured = nonOverlap ? GetNonOverlappingRaceUnits() : std::vector<EUnitType>{};
  for (UnitController* unit : spawns->GetAllSpawnedUnits()) {
    if (unit == nullptr) continue;
    const EUnitType type = unit->UnitType();
    const int32_t slot = spawns->GetUnitSlotIndex(type);
    float factor = (slot == 0 || slot == 4) && b > 1.0f ? b : 1.0f;
    if (a > 1.0f && std::find(favoured.begin(), favoured.end(), type) != favoured.end()) factor *= a;
    cooldowns->SetUnitAcceleration(type, factor);
  }
}

// A new unit can change others too: a second unit of a race takes the bonus away from the first.
// So all units are recomputed and not just the spawned one.
void HordeDungeonManager::OnUnitSpawnedForCooldownBuff(const UnitEventData& /*data*/) {
  if (!IsHordeDungeonContext()) return;
  if (IsBuffActive(HordeBuffEffectType::NonOverlapTypeCooldown) || IsBuffActive(HordeBuffEffectType::EdgeUnitsCooldown))
    ApplyNonOverlapTypeCooldownBuff();
}

}  // namespace game
