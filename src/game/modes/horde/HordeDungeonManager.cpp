/*
 * Holds the player's horde dungeon progress in memory and saves it as one whole record after
 * changes. Start-up loads the reward rows and the record, fills in missing themes, runs the daily
 * and weekly resets and then listens to battle messages. Those messages raise the level reached on
 * a stage, and that level decides which rewards can be claimed; claiming the clear reward moves
 * the theme on to its next stage. A stage id is the theme number times 100 plus the stage, so 4203
 * is stage 3 of theme 42. Day and week limits use server time in UTC, and without it the resets do
 * nothing.
 */
#include "game/modes/horde/HordeDungeonManager.h"

#include <algorithm>
#include <exception>

#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/DateTimeUtils.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(HordeDungeonManager);

namespace {

constexpr const char* HD_LOG = "[HordeDungeonManager] ";
// The level that opens the reward at the same index: index 3 needs level 8. The order must match
// RewardOfIndex, and the table needs an entry for every index below CLEAR_REWARD_INDEX.
constexpr int32_t HORDE_REQUIRED_LEVELS[] = {2, 4, 6, 8, 10, 12, 14, 16, 18};

pellum::IMessageBrokerService* HordeBroker() {
  return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Brings a time to UTC before dates are compared. A local time is converted, while a time of
// unspecified kind keeps its clock reading and is merely marked as UTC, so an unmarked 15:00
// becomes 15:00 UTC.
engine::DateTime HordeUtc(const engine::DateTime& time) {
  switch (time.Kind()) {
    case engine::DateTimeKind::Utc: return time;
    case engine::DateTimeKind::Local: return time.ToUniversalTime();
    default: return engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc);
  }
}

// Day 0 of the rotation, on which FIRST_THEME is open. It lies at midnight UTC, so the theme
// changes at midnight UTC too.
engine::DateTime ThemeRotationBase() { return engine::DateTime(2025, 9, 22, 0, 0, 0, 0, engine::DateTimeKind::Utc); }

int64_t HordePack(const engine::DateTime& time) { return RaceTowerClock::Pack(time); }

// A record date: 0 (or anything unreadable) is never, the minimum date-time.
engine::DateTime HordeUnpack(int64_t packed) {
  if (packed <= 0) return engine::DateTime::MinValue();
  return RaceTowerClock::Unpack(packed);
}

// The % operator keeps the sign of the value, so -1 % 5 is -1; adding the divisor gives 4 and
// keeps the result between 0 and divisor - 1.
int32_t HordeFloorMod(int64_t value, int32_t divisor) {
  const int64_t r = value % divisor;
  return static_cast<int32_t>(r < 0 ? r + divisor : r);
}

}  // namespace

// ---------------------------------------------------------------- records

std::string HordeThemeInfo::GetThemeName() const {
  // One key for each theme in number order, indexed by the distance from FIRST_THEME. A wider
  // theme range needs more keys here, or the index would run past the array.
  static constexpr const char* KEYS[] = {"horde_dungeon_theme_a", "horde_dungeon_theme_b", "horde_dungeon_theme_c",
                                         "horde_dungeon_theme_d", "horde_dungeon_theme_e"};
  if (themeNumber >= HordeDungeonManager::FIRST_THEME && themeNumber <= HordeDungeonManager::LAST_THEME)
    return LocalizationManager::GetLocalizedText(KEYS[themeNumber - HordeDungeonManager::FIRST_THEME]);
  return LocalizationManager::GetLocalizedTextFormat("horde_dungeon_theme", {engine::FormatArg(themeNumber)});
}

// ---------------------------------------------------------------- statics

int32_t HordeDungeonManager::ThemeOfDate(const engine::DateTime& now) {
  const int64_t ticks = (HordeUtc(now) - ThemeRotationBase()).Ticks();
  const int64_t day = engine::TimeSpan::TicksPerDay;
  // Rounds down to whole days on both sides of the base date, where plain division would round
  // toward zero. One hour before the base gives -((1h + 24h - 1 tick) / 24h) = -1, not 0, so that
  // day gets the last place in the rotation.
  const int64_t days = ticks >= 0 ? ticks / day : -((-ticks + day - 1) / day);
  return HordeFloorMod(days, THEME_COUNT) + FIRST_THEME;
}

// The clear reward returns -1 because no level opens it; since any level passes a test against -1,
// callers must treat that index separately, as CanClaimReward does. An index outside the rewards
// gives NEVER_LEVEL.
int32_t HordeDungeonManager::GetRequiredLevelForReward(int32_t rewardIndex) {
  if (rewardIndex >= 0 && rewardIndex < CLEAR_REWARD_INDEX) return HORDE_REQUIRED_LEVELS[rewardIndex];
  if (rewardIndex == CLEAR_REWARD_INDEX) return -1;
  return NEVER_LEVEL;
}

// Index i reads the columns of level 2 * (i + 1), so index 4 reads rewardType10 and
// rewardAmount10. An unknown index gives an amount of 0, which ClaimRewards skips.
std::pair<ECurrencyType, int32_t> HordeDungeonManager::RewardOfIndex(const HordeRewardData& row, int32_t rewardIndex) {
  switch (rewardIndex) {
    case 0: return {row.rewardType2, row.rewardAmount2};
    case 1: return {row.rewardType4, row.rewardAmount4};
    case 2: return {row.rewardType6, row.rewardAmount6};
    case 3: return {row.rewardType8, row.rewardAmount8};
    case 4: return {row.rewardType10, row.rewardAmount10};
    case 5: return {row.rewardType12, row.rewardAmount12};
    case 6: return {row.rewardType14, row.rewardAmount14};
    case 7: return {row.rewardType16, row.rewardAmount16};
    case 8: return {row.rewardType18, row.rewardAmount18};
    case CLEAR_REWARD_INDEX: return {row.clearRewardType, row.clearRewardAmount};
    default: return {ECurrencyType::None, 0};
  }
}

engine::DateTime HordeDungeonManager::GetNextFridayUtc(const engine::DateTime& utcNow) {
  return DateTimeUtils::GetNextFridayUtc(utcNow);
}

// ---------------------------------------------------------------- lifecycle

HordeDungeonManager::HordeDungeonManager()
    : _themeRotationBaseDate(ThemeRotationBase()),
      _lastBuffPopupShowDate(engine::DateTime::MinValue()),
      _rankingService(std::make_unique<HordeRankingService>()) {
  // Three slots in both lists, the same shape ApplySaveData gives a loaded record.
  _dailyBuffSaveData.dailyBuffIds = {0, 0, 0};
  _dailyBuffSaveData.personalBuffIds = {0, 0, 0};
}

HordeDungeonManager::~HordeDungeonManager() {
  Unsubscribe();
  ReleaseHeroService();
}

engine::Task<> HordeDungeonManager::InitializeAsync() {
  // Stays in the coroutine frame until the end, so it is held across the awaits below.
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  // A failed step fails the start-up; the manager is then not initialised, so a retry runs it all.
  std::exception_ptr failure;
  try {
    LoadRewardTable();
    // The ranking tables and the saved record load together.
    engine::Task<> ranking = _rankingService->InitializeAsync();
    // Both tasks are created before either is awaited. This one catches its own load errors, so an
    // unreadable record does not fail the start-up.
    engine::Task<> record = LoadDungeonProgressAsync();
    co_await ranking;
    co_await record;
    // Needed for a player without a record: LoadThemeProgress did not run then, and the theme map
    // would still be empty.
    CompleteThemeProgress();
    // The resets compare today with the saved reset dates, so they must follow the load. Run
    // earlier, they would work on empty dates and the loaded record would then overwrite their
    // result.
    ProcessDailyChallengeResetAsync().Forget();
    ProcessWeeklyRewardResetAsync().Forget();
    InitializeBuffSystem();
    // Comes last, so that battle and reset messages reach this manager only once its progress is
    // in place.
    Subscribe();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    BaseService::Cleanup();
    std::rethrow_exception(failure);
  }
  // The heroes read the day's buffs and feed the counters through their neighbour service; a
  // source bound before (a test's double) keeps answering.
  if (pellum::MainInstaller::TryResolve<IHordeDungeonService>() == nullptr)
    pellum::MainInstaller::Bind<IHordeDungeonService>(this);
}

void HordeDungeonManager::ReleaseHeroService() {
  // Removes the binding only when it is this manager, so a different source bound under the
  // interface stays in place.
  if (pellum::MainInstaller::TryResolve<IHordeDungeonService>() == static_cast<IHordeDungeonService*>(this))
    pellum::MainInstaller::Clean<IHordeDungeonService>();
}

void HordeDungeonManager::Cleanup() {
  // OnLevelUp changes the record in memory without saving it, so leaving in the middle of a run
  // needs this save to keep the levels reached.
  if (IsHordeStage(_currentStageID) && _currentReachedLevel > 0) SaveDungeonProgress();
  Unsubscribe();
  ReleaseHeroService();
  BaseService::Cleanup();
}

void HordeDungeonManager::Subscribe() {
  // Stops a second call from registering the handlers twice. Without a broker the flag stays
  // false, so a later call can still subscribe.
  if (_subscribed) return;
  pellum::IMessageBrokerService* broker = HordeBroker();
  if (broker == nullptr) return;
  broker->Subscribe<StageStartedMessage>(this, &HordeDungeonManager::OnStageStarted);
  broker->Subscribe<LevelUpEventData>(this, &HordeDungeonManager::OnLevelUp);
  broker->Subscribe<StageCompletedMessage>(this, &HordeDungeonManager::OnStageCompleted);
  broker->Subscribe<GameOverEventData>(this, &HordeDungeonManager::OnGameOver);
  broker->Subscribe<BaseDamageEventData>(this, &HordeDungeonManager::OnBaseDamaged);
  broker->Subscribe<DailyResetMessage>(this, &HordeDungeonManager::OnDailyReset);
  broker->Subscribe<WeeklyResetMessage>(this, &HordeDungeonManager::OnWeeklyReset);
  broker->Subscribe<UnitEventData>(this, &HordeDungeonManager::OnUnitSpawnedForCooldownBuff);
  _subscribed = true;
}

// The message types must mirror those in Subscribe; one added there needs its line here, or its
// handler would stay registered after this manager is gone. A repeated call does nothing, which
// lets Cleanup and the destructor both call it.
void HordeDungeonManager::Unsubscribe() {
  if (!_subscribed) return;
  if (pellum::IMessageBrokerService* broker = HordeBroker()) {
    broker->Unsubscribe<StageStartedMessage>(this);
    broker->Unsubscribe<LevelUpEventData>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
    broker->Unsubscribe<GameOverEventData>(this);
    broker->Unsubscribe<BaseDamageEventData>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
    broker->Unsubscribe<WeeklyResetMessage>(this);
    broker->Unsubscribe<UnitEventData>(this);
  }
  _subscribed = false;
}

void HordeDungeonManager::OnDailyReset(const DailyResetMessage& /*message*/) {
  // Both run without being awaited. The challenge reset compares dates itself, so a repeated
  // message on the same day does not refill the challenges.
  ProcessDailyChallengeResetAsync().Forget();
  RefreshDailyBuffsOnDateChangeAsync().Forget();
}

void HordeDungeonManager::OnWeeklyReset(const WeeklyResetMessage& /*message*/) {
  ProcessWeeklyRewardResetAsync().Forget();
}

std::optional<engine::DateTime> HordeDungeonManager::ServerNow() const {
  // When ServerClock is set its answer is final: an empty one means no time is known, and the time
  // manager is not asked. Callers choose their own fallback for that case.
  if (ServerClock) {
    std::optional<engine::DateTime> now = ServerClock();
    if (now) return HordeUtc(*now);
    return std::nullopt;
  }
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return HordeUtc(clock->NowUnscaled());
  return std::nullopt;
}

// ---------------------------------------------------------------- tables

void HordeDungeonManager::LoadRewardTable() {
  // Without a resource manager the same folder is read from the default asset database, so the
  // rows can be loaded either way.
  std::vector<std::shared_ptr<const HordeRewardDataSO>> assets;
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    assets = resources->LoadAllResourcesInFolder<HordeRewardDataSO>(HordeRewardDataSO::FOLDER);
  } else {
    for (auto& asset : engine::AssetDatabase::Default().LoadAll<HordeRewardDataSO>(HordeRewardDataSO::FOLDER))
      assets.push_back(std::move(asset));
  }
  std::vector<HordeRewardData> rows;
  for (const auto& asset : assets)
    if (asset) rows.push_back(*asset);
  SetRewardRows(rows);
}

void HordeDungeonManager::SetRewardRows(const std::vector<HordeRewardData>& rows) {
  // Replaces the whole table. Of two rows with the same stage id, the later one wins.
  _hordeRewardDataMap.clear();
  for (const HordeRewardData& row : rows) {
    auto asset = std::make_shared<HordeRewardDataSO>();
    // Assigns just the HordeRewardData part, which gives the new asset its own copy of the row.
    // Assets handed out earlier stay alive through their shared pointers.
    static_cast<HordeRewardData&>(*asset) = row;
    _hordeRewardDataMap[row.stageID] = std::move(asset);
  }
}

std::shared_ptr<const HordeRewardDataSO> HordeDungeonManager::GetRewardData(int32_t stageID) const {
  const auto it = _hordeRewardDataMap.find(stageID);
  if (it != _hordeRewardDataMap.end()) return it->second;
  // The known ids are collected only after a miss, for the error text, which makes a missing or
  // misnumbered row easy to spot in the log.
  std::string ids;
  for (const auto& [id, row] : _hordeRewardDataMap) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
  RLog::LogError(engine::Format("[HordeDungeonManager] StageID {0}에 대한 HordeRewardDataSO를 찾을 수 없습니다. 사용 가능한 StageID: [{1}]",
                                stageID, ids));
  return nullptr;
}

// ---------------------------------------------------------------- themes

int32_t HordeDungeonManager::GetTodaysThemeNumber() const {
  const std::optional<engine::DateTime> now = ServerNow();
  return now ? ThemeOfDate(*now) : FIRST_THEME;
}

engine::TimeSpan HordeDungeonManager::GetTimeUntilThemeAvailable(int32_t themeNumber) const {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) return engine::TimeSpan::Zero();
  const int32_t today = ThemeOfDate(*now);
  if (themeNumber == today) return engine::TimeSpan::Zero();
  // Days until the theme's turn, wrapping around the rotation. With five themes, today 44 and 42
  // wanted, (42 - 44 + 5) mod 5 = 3, by way of 45 and 41.
  int32_t days = HordeFloorMod(themeNumber - today + THEME_COUNT, THEME_COUNT);
  // Reached by a number a whole rotation away from today's, which then counts as one full round
  // rather than as open now.
  if (days == 0) days = THEME_COUNT;
  // Counts to midnight of the target day, not in full days from now: three days ahead at 18:00
  // leaves 2 days and 6 hours.
  return now->Date().AddDays(days) - *now;
}

bool HordeDungeonManager::StageExistsForProgress(int32_t stageID) const {
  // A StageExists function that is set decides alone; next comes the stage manager, and
  // HasStageData is asked only when neither is there.
  if (StageExists) return StageExists(stageID);
  if (const StageManager* stages = FindManagerQuietly<StageManager>()) return stages->HasStageData(stageID);
  return HasStageData(stageID);
}

// More than a getter: it can correct the stored stage, move it on by one and save. It works on the
// stage kept for the theme, or on the theme's first stage when none is kept.
int32_t HordeDungeonManager::GetThemeHighestStage(int32_t themeNumber) {
  const int32_t first = themeNumber * 100 + 1;
  const auto entry = _themeProgressMap.find(themeNumber);
  const int32_t candidate = entry != _themeProgressMap.end() ? entry->second : first;
  if (!StageExistsForProgress(candidate)) {
    // Walks down to the nearest stage that exists: with 4107 and 4106 missing, 4105 is stored and
    // returned. If none is found, the first stage is returned after an error and the map is left
    // alone.
    for (int32_t id = candidate - 1; id >= first; --id) {
      if (!StageExistsForProgress(id)) continue;
      _themeProgressMap[themeNumber] = id;
      return id;
    }
    RLog::LogError(engine::Format("[HordeDungeonManager] 테마 {0}의 유효한 스테이지 데이터를 찾을 수 없습니다!", themeNumber));
    return first;
  }
  // The theme waits on a stage until its clear reward is claimed; clearing it is not enough. Once
  // 4103 is claimed and 4104 exists, 4104 is stored, saved and returned.
  if (!IsRewardClaimed(candidate, CLEAR_REWARD_INDEX)) return candidate;
  if (StageExistsForProgress(candidate + 1)) {
    _themeProgressMap[themeNumber] = candidate + 1;
    SaveDungeonProgress();
    return candidate + 1;
  }
  return candidate;
}

std::vector<HordeThemeInfo> HordeDungeonManager::GetAllThemeInfos() {
  std::vector<HordeThemeInfo> infos;
  for (int32_t theme = FIRST_THEME; theme <= LAST_THEME; ++theme) {
    HordeThemeInfo info;
    info.themeNumber = theme;
    info.highestStageID = GetThemeHighestStage(theme);
    info.isPlayableToday = IsThemePlayableToday(theme);
    info.timeUntilAvailable = GetTimeUntilThemeAvailable(theme);
    infos.push_back(info);
  }
  return infos;
}

bool HordeDungeonManager::TryGetPendingStageDowngrade(int32_t themeNumber, int32_t& fromStage, int32_t& toStage) {
  const auto it = _pendingStageDowngrades.find(themeNumber);
  if (it == _pendingStageDowngrades.end()) {
    fromStage = 0;
    toStage = 0;
    return false;
  }
  fromStage = it->second.first;
  toStage = it->second.second;
  // Erased once read, so a lowered stage is reported a single time; the next call for the theme
  // returns false with both numbers 0.
  _pendingStageDowngrades.erase(it);
  return true;
}

void HordeDungeonManager::LoadThemeProgress(const std::vector<HordeThemeProgressSaveData>& rows) {
  _themeProgressMap.clear();
  _pendingStageDowngrades.clear();
  for (const HordeThemeProgressSaveData& row : rows) {
    if (HasStageData(row.highestStageID)) {
      _themeProgressMap[row.themeNumber] = row.highestStageID;
      continue;
    }
    const int32_t first = row.themeNumber * 100 + 1;
    // The fallback when no lower stage has data: the first stage is kept even if it has none
    // itself.
    int32_t found = first;
    // Looks for the highest stage with data below the saved one. A saved 4112 with data up to 4110
    // becomes 4110, and the pair 4112 and 4110 is kept for TryGetPendingStageDowngrade.
    for (int32_t id = row.highestStageID - 1; id >= first; --id) {
      if (HasStageData(id)) {
        found = id;
        break;
      }
    }
    _themeProgressMap[row.themeNumber] = found;
    if (found != row.highestStageID) _pendingStageDowngrades[row.themeNumber] = {row.highestStageID, found};
  }
  CompleteThemeProgress();
}

void HordeDungeonManager::CompleteThemeProgress() {
  // try_emplace leaves themes that already have a stage untouched, so this can run again after a
  // load without losing progress.
  for (int32_t theme = FIRST_THEME; theme <= LAST_THEME; ++theme) _themeProgressMap.try_emplace(theme, theme * 100 + 1);
}

void HordeDungeonManager::UpdateThemeProgress(int32_t stageID) {
  // Accepts stages of themes 41 to 45 that have data; integer division by 100 then gives the
  // theme, so 4205 belongs to 42.
  if (stageID < 4100 || stageID > 4599 || !HasStageData(stageID)) return;
  const int32_t theme = stageID / 100;
  const auto it = _themeProgressMap.find(theme);
  // Progress is only raised here, so replaying 4202 does not pull a theme back from 4205.
  if (it == _themeProgressMap.end() || it->second < stageID) _themeProgressMap[theme] = stageID;
}

// ---------------------------------------------------------------- stage progress and rewards

int32_t HordeDungeonManager::GetStageMaxReachedLevel(int32_t stageID) const {
  const auto it = _stageMaxReachedLevels.find(stageID);
  return it == _stageMaxReachedLevels.end() ? 0 : it->second;
}

// Points into _rewardStatusList, so a write through it changes the record itself. Look the entry
// up again after adding to the list, since growth may move it.
HordeRewardStatusSaveData* HordeDungeonManager::FindClaimEntry(int32_t stageID) {
  for (HordeRewardStatusSaveData& entry : _rewardStatusList)
    if (entry.stageID == stageID) return &entry;
  return nullptr;
}

const HordeRewardStatusSaveData* HordeDungeonManager::FindClaimEntry(int32_t stageID) const {
  for (const HordeRewardStatusSaveData& entry : _rewardStatusList)
    if (entry.stageID == stageID) return &entry;
  return nullptr;
}

HordeDungeonProgress HordeDungeonManager::GetDungeonProgress(int32_t stageID) {
  // Called for its effect, not its result: it may correct the theme's stage or move it on before
  // the progress is read.
  GetThemeHighestStage(stageID / 100);
  HordeDungeonProgress progress;
  progress.stageID = stageID;
  progress.maxReachedLevel = GetStageMaxReachedLevel(stageID);
  progress.isCompleted = progress.maxReachedLevel > MAX_BATTLE_LEVEL;
  if (const HordeRewardStatusSaveData* entry = FindClaimEntry(stageID))
    progress.claimedRewardIndices = entry->claimedRewardIndices;
  return progress;
}

bool HordeDungeonManager::IsRewardClaimed(int32_t stageID, int32_t rewardIndex) const {
  const HordeRewardStatusSaveData* entry = FindClaimEntry(stageID);
  return entry != nullptr && std::find(entry->claimedRewardIndices.begin(), entry->claimedRewardIndices.end(),
                                       rewardIndex) != entry->claimedRewardIndices.end();
}

bool HordeDungeonManager::CanClaimReward(int32_t stageID, int32_t rewardIndex) {
  const HordeDungeonProgress progress = GetDungeonProgress(stageID);
  if (!GetRewardData(stageID) || IsRewardClaimed(stageID, rewardIndex)) return false;
  // Must come before the level test below, where the clear reward's -1 would let any level pass.
  // Level-ups are capped at MAX_BATTLE_LEVEL, so a higher value comes from completing the stage.
  if (rewardIndex == CLEAR_REWARD_INDEX) return progress.maxReachedLevel > MAX_BATTLE_LEVEL;
  if (rewardIndex < 0 || rewardIndex > CLEAR_REWARD_INDEX) return false;
  // A reached level of 9 opens indices 0 to 3, which need levels 2, 4, 6 and 8.
  return progress.maxReachedLevel >= GetRequiredLevelForReward(rewardIndex);
}

std::vector<int32_t> HordeDungeonManager::GetClaimableRewardIndices(int32_t stageID) {
  std::vector<int32_t> indices;
  for (int32_t i = 0; i <= CLEAR_REWARD_INDEX; ++i)
    if (CanClaimReward(stageID, i)) indices.push_back(i);
  return indices;
}

HordeDungeonManager::RewardMap HordeDungeonManager::ClaimRewards(int32_t stageID) {
  RewardMap granted;
  // Gathered before anything is marked as claimed, and used again below to tell whether the clear
  // reward was among them.
  const std::vector<int32_t> indices = GetClaimableRewardIndices(stageID);
  if (indices.empty()) return granted;
  const std::shared_ptr<const HordeRewardDataSO> row = GetRewardData(stageID);
  if (!row) return granted;
  for (int32_t index : indices) {
    const auto [type, amount] = RewardOfIndex(*row, index);
    if (amount <= 0) continue;
    // Rewards in the same currency are added into one total, so two of 50 become one grant of 100.
    // The sum stops at the type's limit instead of overflowing.
    engine::AddSaturated(granted[type], amount);
    // Looked up anew for each reward, because the first claim on a stage adds the entry to the
    // list.
    HordeRewardStatusSaveData* entry = FindClaimEntry(stageID);
    if (entry == nullptr) {
      _rewardStatusList.push_back(HordeRewardStatusSaveData{stageID, {}});
      entry = &_rewardStatusList.back();
    }
    if (std::find(entry->claimedRewardIndices.begin(), entry->claimedRewardIndices.end(), index) ==
        entry->claimedRewardIndices.end())
      entry->claimedRewardIndices.push_back(index);
  }
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    for (const auto& [type, amount] : granted) wallet->ModifyCurrency(type, amount, false, true, "ClaimRewards");
  }
  // Claiming the clear reward is what opens the next stage: after 4103, theme 42 is untouched and
  // theme 41 moves to 4104, provided that stage exists.
  const bool clearClaimed = std::find(indices.begin(), indices.end(), CLEAR_REWARD_INDEX) != indices.end();
  if (clearClaimed && StageExistsForProgress(stageID + 1)) UpdateThemeProgress(stageID + 1);
  SaveDungeonProgress();
  return granted;
}

int32_t HordeDungeonManager::GetLowestUnclaimedClearedStageID(int32_t themeNumber) {
  const int32_t highest = GetThemeHighestStage(themeNumber);
  // Goes upward, so the first match is the lowest stage. 0 is returned when nothing is waiting and
  // is not a valid stage id.
  for (int32_t id = themeNumber * 100 + 1; id <= highest; ++id) {
    if (GetStageMaxReachedLevel(id) > MAX_BATTLE_LEVEL && CanClaimReward(id, CLEAR_REWARD_INDEX)) return id;
  }
  return 0;
}

// ---------------------------------------------------------------- runs of the day

bool HordeDungeonManager::ConsumeChallenge() {
  // A challenge moves from the remaining count to the used one, and the change is saved at once.
  // With none left, nothing changes.
  if (_dailyChallenges.currentChallenges <= 0) return false;
  --_dailyChallenges.currentChallenges;
  ++_dailyChallenges.usedChallenges;
  SaveDungeonProgress();
  return true;
}

bool HordeDungeonManager::CanPurchaseAdditionalChallenge(int32_t& requiredGemAmount) const {
  // Set before the wallet is checked, so the caller gets a price to show even when the result is
  // false.
  requiredGemAmount = GetPurchasePrice();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(HD_LOG) + "CurrencyManager를 찾을 수 없습니다!");
    return false;
  }
  return wallet->CanAfford(ECurrencyType::Gem, requiredGemAmount, false);
}

bool HordeDungeonManager::PurchaseAdditionalChallenge() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(HD_LOG) + "CurrencyManager를 찾을 수 없습니다!");
    return false;
  }
  // Read once, so the balance check and the charge use the same number. The challenge is added
  // only after the charge succeeds.
  const int32_t price = GetPurchasePrice();
  if (wallet->GetCurrencyAmount(ECurrencyType::Gem) < price) return false;
  if (!wallet->ModifyCurrency(ECurrencyType::Gem, -price, false, true, "PurchaseAdditionalChallenge")) return false;
  ++_dailyChallenges.currentChallenges;
  ++_dailyChallenges.purchasedChallenges;
  SaveDungeonProgress();
  return true;
}

bool HordeDungeonManager::IsLobbyVisitedToday() const {
  const std::optional<engine::DateTime> now = ServerNow();
  // Without a server time the lobby counts as visited, which keeps TryMarkLobbyVisitedToday from
  // writing a date it does not have.
  if (!now) return true;
  return HordeUnpack(_dailyChallenges.lastLobbyVisitDate).Date() >= now->Date();
}

bool HordeDungeonManager::TryMarkLobbyVisitedToday() {
  if (IsLobbyVisitedToday()) return false;
  _dailyChallenges.lastLobbyVisitDate = HordePack(*ServerNow());
  SaveDungeonProgress();
  return true;
}

engine::Task<> HordeDungeonManager::ProcessDailyChallengeResetAsync() {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) co_return;
  // Compares calendar days, not 24 hours: a reset at 23:50 is followed by another at 00:10. An
  // empty date unpacks to the minimum and leads to a reset, while a clock set back does not.
  if (now->Date() <= HordeUnpack(_dailyChallenges.lastDailyResetDate).Date()) co_return;
  _dailyChallenges.usedChallenges = 0;
  _dailyChallenges.purchasedChallenges = 0;
  // Set to the maximum, not added to, so challenges left from the day before, bought ones
  // included, do not carry over.
  _dailyChallenges.currentChallenges = _dailyChallenges.maxChallenges;
  _dailyChallenges.lastDailyResetDate = HordePack(*now);
  SaveDungeonProgress();
}

engine::Task<> HordeDungeonManager::ProcessWeeklyRewardResetAsync() {
  const std::optional<engine::DateTime> now = ServerNow();
  if (!now) co_return;
  // Both dates are brought to the Friday of their week before they are compared, so a stored date
  // need not itself be a Friday.
  const engine::DateTime friday = DateTimeUtils::GetFridayOfWeek(*now);
  const int64_t last = _weeklyStatus.lastWeeklyResetDate;
  if (last > 0 && DateTimeUtils::GetFridayOfWeek(HordeUnpack(last)) >= friday) co_return;
  // Only the played flag is cleared; reward claims are kept from week to week.
  _weeklyStatus.hasPlayedThisWeek = false;
  _weeklyStatus.lastWeeklyResetDate = HordePack(friday);
  SaveDungeonProgress();
}

// ---------------------------------------------------------------- scores

bool HordeDungeonManager::UpdateStageScore(int32_t stageID, int32_t score) {
  const auto it = _stageHighScores.find(stageID);
  // A stage's first score is stored whatever it is; after that an equal score is no improvement
  // and saves nothing.
  if (it != _stageHighScores.end() && score <= it->second) return false;
  _stageHighScores[stageID] = score;
  SaveDungeonProgress();
  return true;
}

int32_t HordeDungeonManager::GetStageHighScore(int32_t stageID) const {
  const auto it = _stageHighScores.find(stageID);
  return it == _stageHighScores.end() ? 0 : it->second;
}

int32_t HordeDungeonManager::GetThemeBestScore(int32_t themeNumber) const {
  int32_t best = 0;
  for (const auto& [stage, score] : _stageHighScores)
    if (stage / 100 == themeNumber) best = std::max(best, score);
  return best;
}

bool HordeDungeonManager::CheckIfNewScoreRecord(int32_t stageID, int32_t currentScore) const {
  // False for a stage without a stored score, so a first run is not a new record. Ask before
  // UpdateStageScore, which stores the score and would make the two equal.
  const auto it = _stageHighScores.find(stageID);
  return it != _stageHighScores.end() && currentScore > it->second;
}

// ---------------------------------------------------------------- week, tier and entry

int32_t HordeDungeonManager::GetSecondsUntilNextFriday() const {
  const std::optional<engine::DateTime> now = ServerNow();
  return now ? DateTimeUtils::GetSecondsUntilNextFriday(*now) : 0;
}

void HordeDungeonManager::MarkPlayedThisWeek() {
  if (_weeklyStatus.hasPlayedThisWeek) return;
  _weeklyStatus.hasPlayedThisWeek = true;
  SaveDungeonProgress();
}

engine::Task<> HordeDungeonManager::UpdateHighestAchievedTierAsync(ETierType tier) {
  auto pin = PinForCoroutine();
  // None has the number 999, above every real tier, so it is ruled out on both sides before
  // numbers are compared; otherwise it would pass as the best tier.
  if (tier == ETierType::None) co_return;
  if (_highestAchievedTier != ETierType::None &&
      static_cast<int32_t>(_highestAchievedTier) >= static_cast<int32_t>(tier))
    co_return;
  _highestAchievedTier = tier;
  if (ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>()) unlocks->TryMarkHordeTierIcons(tier);
  // Awaited here instead of going through SaveDungeonProgress, so the caller can wait for the save
  // and receives its errors.
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    co_await store->SaveDataAsync(ESaveDataType::HordeDungeon, GetSaveData());
}

engine::Task<> HordeDungeonManager::TryEnterHordeLobbyAsync() {
  auto pin = PinForCoroutine();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (server == nullptr || ui == nullptr) {
    RLog::LogError(std::string(HD_LOG) + "ServerManager 또는 UIManager를 찾을 수 없습니다.");
    co_return;
  }
  const auto toast = [] {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("maintenance_message"), 0.1f, ToastType::Default);
  };
  ServerLoadingPopupUI::Show(LocalizationManager::GetLocalizedText("loading"));
  // The loading popup is hidden on both ways out, after the reply and in the handler, so a failed
  // request does not leave it covering the screen.
  try {
    std::optional<ServerResponse<HordeEnterResponse>> reply = co_await server->HordeEnterAsync();
    ServerLoadingPopupUI::Hide();
    // Looked up again because the manager found before the request may be gone once the reply
    // arrives.
    UIManager* live = FindManagerQuietly<UIManager>();
    if (reply && !reply->hasError) {
      if (live != nullptr) ScreenTypeRegistry::Show(*live, ScreenNames::HORDE_DUNGEON_UI, UIParams{*reply});
    } else if (reply && reply->code == 6000) {
      if (live != nullptr) live->Show<MaintenanceNoticePopup>({EDungeonScheduleState::Maintenance});
    } else if (reply && reply->code == 6001) {
      if (live != nullptr) live->Show<MaintenanceNoticePopup>({EDungeonScheduleState::RankingAggregating});
    } else {
      toast();
    }
  } catch (...) {
    ServerLoadingPopupUI::Hide();
    RLog::LogError(std::string(HD_LOG) + "호드 던전 진입 오류: " + RLog::MessageOf(std::current_exception()));
    toast();
  }
}

// ---------------------------------------------------------------- the record

std::shared_ptr<HordeDungeonSaveDataType> HordeDungeonManager::GetSaveData() const {
  // A new record is built at each call, so a save under way does not share its object with the
  // live progress.
  auto record = std::make_shared<HordeDungeonSaveDataType>();
  // Theme rows carry the device's time, not the server's; LoadThemeProgress does not read these
  // two fields back.
  const int64_t deviceNow = engine::DateTime::UtcNow().ToBinary();
  for (const auto& [theme, highest] : _themeProgressMap) {
    HordeThemeProgressSaveData row;
    row.themeNumber = theme;
    row.highestStageID = highest;
    row.firstPlayTime = deviceNow;
    row.lastPlayTime = deviceNow;
    record->themeProgresses.push_back(row);
  }
  // Stage 4203 is stored as theme 42. Before a stage is chosen the result lies outside the theme
  // range, and ApplySaveData ignores it.
  record->currentSelectedTheme = _currentStageID / 100;
  record->dailyChallenges = _dailyChallenges;
  record->weeklyStatus = _weeklyStatus;
  record->rewardStatus = _rewardStatusList;
  // Left empty so that the older weekly block is gone from a newly saved record and
  // MigrateOldRewardData has nothing to do on the next load.
  record->weeklyRewardReset = nullptr;
  record->themeRotationBaseDate = HordePack(_themeRotationBaseDate);
  for (const auto& [stage, score] : _stageHighScores) record->stageHighScores.push_back({stage, score});
  for (const auto& [stage, level] : _stageMaxReachedLevels) record->stageMaxReachedLevels.push_back({stage, level});
  record->dailyBuffs = _dailyBuffSaveData;
  record->lastBuffPopupShowDate = _lastBuffPopupShowDate == engine::DateTime::MinValue() ? 0 : HordePack(_lastBuffPopupShowDate);
  // Bronze is 0, so 0 cannot stand for no tier; -1 does, and ApplySaveData takes over values from
  // 0 up.
  record->highestAchievedTier = _highestAchievedTier == ETierType::None ? -1 : static_cast<int32_t>(_highestAchievedTier);
  return record;
}

void HordeDungeonManager::MigrateOldRewardData(const HordeDungeonSaveDataType& record) {
  if (!record.weeklyRewardReset) return;
  const HordeWeeklyRewardResetSaveData& old = *record.weeklyRewardReset;
  // Older values fill in only what the newer fields lack, so a record that holds both keeps the
  // newer ones.
  if (_weeklyStatus.lastWeeklyResetDate == 0) {
    _weeklyStatus.lastWeeklyResetDate = old.lastWeeklyResetDate;
    _weeklyStatus.hasPlayedThisWeek = old.hasPlayedThisWeek;
  }
  if (_rewardStatusList.empty() && !old.weeklyRewardStatus.empty()) {
    for (const HordeWeeklyRewardStatusSaveData& row : old.weeklyRewardStatus)
      _rewardStatusList.push_back(HordeRewardStatusSaveData{row.stageID, row.claimedRewardIndicesThisWeek});
    SaveDungeonProgress();
  }
}

void HordeDungeonManager::ApplySaveData(const HordeDungeonSaveDataType& record) {
  LoadThemeProgress(record.themeProgresses);
  _dailyChallenges = record.dailyChallenges;
  _weeklyStatus = record.weeklyStatus;
  _rewardStatusList = record.rewardStatus;
  MigrateOldRewardData(record);
  _stageHighScores.clear();
  for (const HordeStageScoreSaveData& row : record.stageHighScores) _stageHighScores[row.stageID] = row.highScore;
  _stageMaxReachedLevels.clear();
  for (const HordeStageMaxLevelSaveData& row : record.stageMaxReachedLevels)
    _stageMaxReachedLevels[row.stageID] = row.maxReachedLevel;
  _dailyBuffSaveData = record.dailyBuffs;
  // Brings shorter or longer saved lists to exactly three ids, filling up with 0.
  _dailyBuffSaveData.dailyBuffIds.resize(3, 0);
  _dailyBuffSaveData.personalBuffIds.resize(3, 0);
  // Must follow the theme progress and the reward claims: GetThemeHighestStage reads both to
  // decide whether the theme has already moved on.
  if (record.currentSelectedTheme >= FIRST_THEME && record.currentSelectedTheme <= LAST_THEME)
    _currentStageID = GetThemeHighestStage(record.currentSelectedTheme);
  if (record.lastBuffPopupShowDate > 0) _lastBuffPopupShowDate = HordeUnpack(record.lastBuffPopupShowDate);
  if (record.highestAchievedTier >= 0) _highestAchievedTier = static_cast<ETierType>(record.highestAchievedTier);
}

engine::Task<> HordeDungeonManager::LoadDungeonProgressAsync() {
  auto pin = PinForCoroutine();
  // A failed load is logged and goes no further, so start-up continues with what is in memory.
  try {
    SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
    if (store == nullptr) co_return;
    std::shared_ptr<HordeDungeonSaveDataType> record =
        co_await store->LoadDataAsync<HordeDungeonSaveDataType>(ESaveDataType::HordeDungeon);
    if (record) ApplySaveData(*record);
  } catch (...) {
    RLog::LogError(std::string(HD_LOG) + "던전 진행도 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void HordeDungeonManager::SaveDungeonProgress() { SaveDungeonProgressAsync().Forget(); }

engine::Task<> HordeDungeonManager::SaveDungeonProgressAsync() {
  auto pin = PinForCoroutine();
  // Taken before the first await, so changes made while the store is writing belong to a later
  // save.
  std::shared_ptr<HordeDungeonSaveDataType> record = GetSaveData();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  try {
    co_await store->SaveDataAsync(ESaveDataType::HordeDungeon, record);
  } catch (...) {
    RLog::LogError(std::string(HD_LOG) + "던전 진행도 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- battle hooks

namespace {

bool HordeInMode() {
  const SceneManager* scenes = FindManagerQuietly<SceneManager>();
  return scenes != nullptr && scenes->CurrentGameMode == GameModeType::Horde;
}

}  // namespace

void HordeDungeonManager::OnStageStarted(const StageStartedMessage& message) {
  if (!message.StageData || !IsHordeStage(message.StageData->stageID)) return;
  _currentStageID = message.StageData->stageID;
  // Level 0 marks a run without a level-up; OnGameOver and Cleanup do not save such a run.
  _currentReachedLevel = 0;
  _isCurrentStageCompleted = false;
  ResetBattleCounters();
  ApplyNonOverlapTypeCooldownBuff();
  if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) passes->AddBattlePassXP(BATTLE_PASS_ID, 1);
}

void HordeDungeonManager::OnLevelUp(const LevelUpEventData& data) {
  if (!HordeInMode() || !IsHordeStage(_currentStageID)) return;
  _currentReachedLevel = data.NewLevel;
  // Capped so that a level-up cannot pass for a clear, which is any value above MAX_BATTLE_LEVEL.
  // The current level keeps the true number for the buffs.
  const int32_t recorded = std::min(data.NewLevel, MAX_BATTLE_LEVEL);
  const auto it = _stageMaxReachedLevels.find(_currentStageID);
  // Keeps the best run: reaching level 5 after an earlier 12 leaves 12.
  if (it == _stageMaxReachedLevels.end() || it->second < recorded) _stageMaxReachedLevels[_currentStageID] = recorded;
  OnLevelUpForBuffs(data.NewLevel);
}

void HordeDungeonManager::OnStageCompleted(const StageCompletedMessage& message) {
  if (!message.StageData || !HordeInMode() || !IsHordeStage(message.StageData->stageID)) return;
  _isCurrentStageCompleted = true;
  // Lifts the record above MAX_BATTLE_LEVEL, which opens the clear reward; a stage already cleared
  // keeps its value.
  if (GetStageMaxReachedLevel(_currentStageID) <= MAX_BATTLE_LEVEL) _stageMaxReachedLevels[_currentStageID] = CLEARED_LEVEL;
  UpdateThemeProgress(_currentStageID);
  SaveDungeonProgress();
}

void HordeDungeonManager::OnGameOver(const GameOverEventData& /*data*/) {
  // The levels of a lost run were recorded by OnLevelUp, so all that is left is to store them.
  if (!HordeInMode() || !IsHordeStage(_currentStageID) || _currentReachedLevel <= 0) return;
  UpdateThemeProgress(_currentStageID);
  SaveDungeonProgress();
}

}  // namespace game
