/*
 * Keeps the list of contents the player has opened and answers whether a unit, tab or feature is
 * available. The list is filled from saved ids by LoadUnlockData and grows through checks on
 * player level, play count, stage state and attempts on a stage. Initialisation runs the level and
 * play-count checks once, and each level-change message repeats the level check. Unlocks from
 * these two checks go through UnlockStep, which adds, starts a save and publishes an event; the
 * attempts check and UnlockContent add and await the save without an event.
 */
#include "game/progress/unlocks/ContentUnlockManager.h"

#include <algorithm>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/ProgressSave.h"
#include "game/save/StageUnlockCalls.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/core/ManagerLookup.h"
#include "engine/tasks/Awaitables.h"

namespace game {

REGISTER_MANAGER(ContentUnlockManager);

namespace {

// Covers the values 0 to 3. The unsigned cast turns a negative value into a huge one, so -1 is not
// taken for a first hero.
bool IsFirstHero(EContentType contentType) { return static_cast<uint32_t>(contentType) <= 3u; }

}  // namespace

ContentUnlockManager::ContentUnlockManager() {
  using C = EContentType;
  // The number is the player level that opens the content. Contents with other rules, such as
  // UI_UnitUpgrade and Feature_BattlePass, have no row here and are opened by
  // CheckAndUnlockContentsByPlayCount.
  _unlockConditions = {
      {C::Unit_Marauder, 2},        {C::Unit_Templer, 6},        {C::Unit_Dragoon, 9},
      {C::Unit_Vessel, 13},         {C::Unit_Carrier, 17},       {C::Unit_Ninja, 22},
      {C::Unit_Thor, 27},           {C::Unit_AirMan, 32},        {C::UI_HeroUpgrade, 2},
      {C::UI_Headquarter, 1},       {C::UI_Guild, 25},           {C::Feature_NewbieTraining, 4},
      {C::Feature_Patrol, 5},       {C::Feature_Dungeon, 15},    {C::Feature_VordanUpgrade, 30},
      {C::Feature_Minion, 40},      {C::Feature_Relic, 60},      {C::Dungeon_Elite, 5},
      {C::Dungeon_Horde, 30},       {C::Dungeon_Ark, 35},        {C::Dungeon_PunchKing, 40},
      {C::Dungeon_RaceTower, 60},   {C::Dungeon_GuildRaid, 25},
  };
}

engine::Task<> ContentUnlockManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> base = BaseService::InitializeAsync();
  co_await base;
  // Subscribed before the catalogues are awaited, so a level gained during that wait is handled.
  // The checks at the end skip what is open by then.
  SubscribeToEvents();
  BindSkinManagersAsync().Forget();
  LoadLockSprite();
  {
    engine::Task<> catalogues = LoadProfileDataAsync();
    co_await catalogues;
  }
  // The saved set is in already (the player data loads before this manager initialises).
  CheckAndUnlockContentsByLevel();
  CheckAndUnlockContentsByPlayCount();
  CleanupExpiredTimedFramesAsync().Forget();
}

void ContentUnlockManager::Cleanup() {
  UnsubscribeFromEvents();
  UnbindSkinManagers();
  BaseService::Cleanup();
}

// ---------------------------------------------------------------- queries

bool ContentUnlockManager::Holds(EContentType contentType) const {
  return std::find(_unlockedContents.begin(), _unlockedContents.end(), contentType) != _unlockedContents.end();
}

bool ContentUnlockManager::IsContentUnlocked(EContentType contentType) const {
  // The first heroes are open without being in the list, so they do not appear in the saved ids
  // either.
  return IsFirstHero(contentType) || Holds(contentType);
}

bool ContentUnlockManager::IsAlwaysUnlocked(EContentType contentType) { return IsFirstHero(contentType); }

EContentType ContentUnlockManager::GetContentTypeFromUnit(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Turret: return EContentType::Unit_Turret;
    case EUnitType::Archon: return EContentType::Unit_Archon;
    case EUnitType::DrFrost: return EContentType::Unit_DrFrost;
    case EUnitType::Marauder: return EContentType::Unit_Marauder;
    case EUnitType::Templer: return EContentType::Unit_Templer;
    case EUnitType::Dragoon: return EContentType::Unit_Dragoon;
    case EUnitType::Vessel: return EContentType::Unit_Vessel;
    case EUnitType::Carrier: return EContentType::Unit_Carrier;
    case EUnitType::Ninja: return EContentType::Unit_Ninja;
    case EUnitType::Thor: return EContentType::Unit_Thor;
    case EUnitType::AirMan: return EContentType::Unit_AirMan;
    // A lookup through this default gives the Marine's lock state, so it cannot tell a unit
    // without a content of its own from the Marine.
    default: return EContentType::Unit_Marine;  // the Marine, the Vordan, None and the rest
  }
}

bool ContentUnlockManager::TryGetUnitTypeFromContent(EContentType contentType, EUnitType& unitType) {
  const auto value = static_cast<int32_t>(contentType);
  // The first nine values, 0 to 8, carry the same numbers in both enums, so they are cast
  // directly; the units after them are matched by name. Reordering either enum in that range would
  // silently pair the wrong units. On false, unitType is left as it was.
  if (value >= 0 && value <= 8) {
    unitType = static_cast<EUnitType>(value);
    return true;
  }
  switch (contentType) {
    case EContentType::Unit_Ninja: unitType = EUnitType::Ninja; return true;
    case EContentType::Unit_Thor: unitType = EUnitType::Thor; return true;
    case EContentType::Unit_AirMan: unitType = EUnitType::AirMan; return true;
    default: return false;
  }
}

EContentType ContentUnlockManager::GetContentTypeFromTab(EBottomTabType tab) {
  switch (tab) {
    case EBottomTabType::HeroUpgrade: return EContentType::UI_HeroUpgrade;
    case EBottomTabType::UnitUpgrade: return EContentType::UI_UnitUpgrade;
    case EBottomTabType::Headquarter: return EContentType::UI_Headquarter;
    case EBottomTabType::Guild: return EContentType::UI_Guild;
    default: return static_cast<EContentType>(0);  // no gate
  }
}

bool ContentUnlockManager::IsTabUnlocked(EBottomTabType tab) const {
  const EContentType content = GetContentTypeFromTab(tab);
  return static_cast<int32_t>(content) == 0 || IsContentUnlocked(content);
}

int32_t ContentUnlockManager::GetRequiredLevelForContent(EContentType contentType) const {
  for (const ContentUnlockCondition& row : _unlockConditions) {
    if (row.contentType == contentType) return row.requiredLevel;
  }
  // Zero means that the table has no row, which also holds for contents opened by play count or
  // stage.
  return 0;
}

std::vector<int32_t> ContentUnlockManager::GetUnlockDataForSave() const {
  std::vector<int32_t> ids;
  ids.reserve(_unlockedContents.size());
  // The enum's numbers are what gets saved, so renumbering EContentType would change the meaning
  // of existing saves.
  for (EContentType content : _unlockedContents) ids.push_back(static_cast<int32_t>(content));
  return ids;
}

std::vector<EUnitType> ContentUnlockManager::GetUnlockedUnits() const {
  std::vector<EUnitType> units;
  for (EUnitType unit : engine::EnumValues<EUnitType>())
    if (IsUnitUnlocked(unit)) units.push_back(unit);
  return units;
}

std::vector<EUnitType> ContentUnlockManager::GetLockedUnits() const {
  std::vector<EUnitType> units;
  for (EUnitType unit : engine::EnumValues<EUnitType>())
    if (!IsUnitUnlocked(unit)) units.push_back(unit);
  return units;
}

// ---------------------------------------------------------------- commands

void ContentUnlockManager::LoadUnlockData(const std::vector<int32_t>& ids) {
  _unlockedContents.clear();
  for (int32_t id : ids) {
    const auto content = static_cast<EContentType>(id);
    // Drops numbers the enum no longer defines, first heroes and repeats. Ids 2, 8, 8 leave a
    // single 8, since 2 is a first hero and the second 8 is already held.
    if (!engine::EnumIsDefined(content) || IsFirstHero(content) || Holds(content)) continue;
    _unlockedContents.push_back(content);
  }
}

PlayerDataManager* ContentUnlockManager::GetPlayerDataManager() { return GetManager<PlayerDataManager>(); }

void ContentUnlockManager::CheckAndUnlockContentsByLevel() {
  PlayerDataManager* player = GetPlayerDataManager();
  if (player == nullptr) return;
  const int32_t level = player->CurrentLevel();
  for (const ContentUnlockCondition& row : _unlockConditions) {
    // Rows with an attempt count belong to CheckAndUnlockContentsByAttempts. The level is compared
    // as a minimum, so a jump over several levels misses nothing: going from 1 to 6 opens
    // Unit_Marauder (2) and Unit_Templer (6) in one pass, while Unit_Dragoon (9) stays locked.
    if (row.requiredLevel < 1 || row.requiredAttempts != 0 || row.requiredLevel > level) continue;
    if (IsContentUnlocked(row.contentType)) continue;
    UnlockStep(row.contentType, level);
    EUnitType unit{};
    if (TryGetUnitTypeFromContent(row.contentType, unit)) MarkUnitProfileItems(unit);
  }
}

void ContentUnlockManager::CheckAndUnlockContentsByPlayCount() {
  PlayerDataManager* player = GetPlayerDataManager();
  if (player == nullptr) return;
  const int32_t level = player->CurrentLevel();
  const int32_t plays = player->TotalGamePlayCount();
  if (level >= 2 && !IsContentUnlocked(EContentType::UI_UnitUpgrade)) UnlockStep(EContentType::UI_UnitUpgrade, level);
  if (plays >= 4 && !IsContentUnlocked(EContentType::Feature_BattlePass))
    UnlockStep(EContentType::Feature_BattlePass, level);
  StageUnlockManager* stages = GetManager<StageUnlockManager>();
  // Asked last in both conditions, so the stage lookup is skipped once the content is open.
  // Without a stage manager the stage counts as closed, and a later check can still open the
  // content.
  const auto stageOpen = [&] { return stages != nullptr && StageUnlockIsUnlocked(*stages, RANKING_BOARD_STAGE_ID); };
  if (!IsContentUnlocked(EContentType::Feature_RankingBoard) && stageOpen())
    UnlockStep(EContentType::Feature_RankingBoard, level);
  if (level >= 8 && !IsContentUnlocked(EContentType::Feature_SpecialPriceShop) && stageOpen())
    UnlockStep(EContentType::Feature_SpecialPriceShop, level);
}

engine::Task<> ContentUnlockManager::CheckAndUnlockContentsByAttempts(int32_t stageID, int32_t attemptCount) {
  auto pin = PinForCoroutine();
  if (GetPlayerDataManager() == nullptr) co_return;
  // A copy: the save waits, and the table is walked in its order whatever happens meanwhile.
  const std::vector<ContentUnlockCondition> rows = _unlockConditions;
  for (const ContentUnlockCondition& row : rows) {
    if (row.requiredAttempts < 1 || row.targetStageID != stageID || attemptCount < row.requiredAttempts) continue;
    if (IsContentUnlocked(row.contentType)) continue;
    // Added before the save is awaited, so the record can include it and another call during the
    // wait finds it open and does not add it twice.
    _unlockedContents.push_back(row.contentType);
    engine::Task<> save = SaveProgressDataAsync();
    co_await save;
    EUnitType unit{};
    if (TryGetUnitTypeFromContent(row.contentType, unit)) MarkUnitProfileItems(unit);
  }
}

engine::Task<> ContentUnlockManager::UnlockContent(EContentType contentType) {
  auto pin = PinForCoroutine();
  if (IsContentUnlocked(contentType)) co_return;
  _unlockedContents.push_back(contentType);
  engine::Task<> save = SaveProgressDataAsync();
  co_await save;
}

void ContentUnlockManager::LockContent(EContentType contentType) {
  if (IsFirstHero(contentType)) return;
  // Changes the list in memory without saving or publishing. The next level check opens the
  // content again if its row's level has been reached.
  std::erase(_unlockedContents, contentType);
}

engine::Task<> ContentUnlockManager::SaveProgressDataAsync() { return SaveProgressRecordAsync("ContentUnlockManager"); }

void ContentUnlockManager::UnlockStep(EContentType contentType, int32_t playerLevel) {
  // Does not look for duplicates, so callers test IsContentUnlocked first. The content is added
  // before the event goes out, so a listener that asks finds it open. The save is not awaited and
  // may still be running at that time.
  _unlockedContents.push_back(contentType);
  SaveProgressDataAsync().Forget();
  DispatchContentUnlockedEvent(contentType, playerLevel);
}

void ContentUnlockManager::DispatchContentUnlockedEvent(EContentType contentType, int32_t playerLevel) {
  ContentUnlockEventData message;
  message.ContentType = contentType;
  message.IsUnlocked = true;
  message.PlayerLevel = playerLevel;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

// ---------------------------------------------------------------- life

void ContentUnlockManager::SubscribeToEvents() {
  if (_subscribed) return;
  MessageBroker().Subscribe<PlayerLevelChangedData>(this, &ContentUnlockManager::OnPlayerLevelChanged);
  _subscribed = true;
}

void ContentUnlockManager::UnsubscribeFromEvents() {
  if (!_subscribed) return;
  // The broker may already be gone during cleanup, so it is resolved without insisting; the flag
  // is cleared either way.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<PlayerLevelChangedData>(this);
  _subscribed = false;
}

void ContentUnlockManager::OnPlayerLevelChanged(const PlayerLevelChangedData& message) {
  // This check reads the level from the player data and not from the message, so the data must
  // hold the new level before the message is published. The two calls after it work on the range
  // from old to new level.
  CheckAndUnlockContentsByLevel();
  TryMarkProfileIconsForLevel(message.OldLevel, message.NewLevel);
  TryMarkProfileFramesForLevel(message.OldLevel, message.NewLevel);
}

void ContentUnlockManager::LoadLockSprite() {
  _lockSprite = ResourceUtility::LoadSprite(LOCK_SPRITE_PATH);
  if (!_lockSprite) RLog::LogError("Lock sprite not found. Please add lock_icon.png to Resources/Sprites/UI/");
}

}  // namespace game
