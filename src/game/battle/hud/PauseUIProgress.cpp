// The pause screen's battle progress page: the rewards earned so far and the damage table.

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/hud/PauseUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/scenes/SceneManager.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace game {

namespace {

// Adds to the currency's entry, or enters it last.
void AddReward(PauseUI::RewardList& rewards, ECurrencyType type, int32_t amount) {
  // The list is searched in order, so a currency keeps the place where it first came in: Gold 100
  // followed by Gold 50 leaves one entry of 150 in the old position. The sum goes through
  // AddSaturated, not a plain addition.
  for (auto& [entryType, entryAmount] : rewards) {
    if (entryType == type) {
      engine::AddSaturated(entryAmount, amount);
      return;
    }
  }
  rewards.emplace_back(type, amount);
}

// Zero and negative amounts are dropped before they can make an entry, so a currency the stage
// doesn't grant never takes a place in the list.
void AddRewardIfPositive(PauseUI::RewardList& rewards, ECurrencyType type, int32_t amount) {
  if (amount > 0) AddReward(rewards, type, amount);
}

// Takes both kinds of list the page keeps. For a list of components it is the owning object that
// is destroyed, so the whole row goes and not just its script. An entry whose Ref no longer
// resolves is passed over, and the list ends up empty in either case.
template <class T>
void DestroyListed(std::vector<engine::Ref<T>>& list) {
  for (const auto& entry : list) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      if (engine::GameObject* object = entry.Get()) engine::Object::DestroyImmediate(object);
    } else {
      if (T* component = entry.Get()) engine::Object::DestroyImmediate(component->gameObject());
    }
  }
  list.clear();
}

}  // namespace

// Rewards come first, then the damage table. When the reward step gives up over a missing manager
// or stage record it returns normally, so the table is still built and the page still counts as
// loaded. Only a cancelled load, or a screen destroyed meanwhile, leaves _progressLoaded false.
engine::Task<> PauseUI::LoadProgressTabAsync(engine::CancellationToken token) {
  try {
    co_await LoadCurrentProgressRewards(token);
    // The reward step may have been suspended for a while, so cancellation and destruction are
    // both checked again before any row is created.
    token.ThrowIfCancellationRequested();
    if (IsDestroyed()) co_return;
    LoadCurrentUnitStats();
    _progressLoaded = true;
  } catch (const engine::OperationCanceled&) {
  }
}

// Gathers the whole list first and creates widgets only at the end, behind a single cancellation
// check. Each early return therefore leaves the reward row empty, since the old items are
// destroyed at the start.
engine::Task<> PauseUI::LoadCurrentProgressRewards(engine::CancellationToken token) {
  CleanupRewardItems();
  RewardList rewards;
  if (IsPunchKingMode()) {
    rewards = CalculatePunchKingDamageRewards();
  } else if (IsRaceTowerMode()) {
    rewards = CalculateRaceTowerRewards();
  } else if (IsGuildRaidMode()) {
    // Amounts aren't filtered here; the display loop at the end leaves out those that are zero or
    // less.
    for (const auto& [type, amount] : ClanConstDataParser::RaidRewards()) AddReward(rewards, type, amount);
  } else if (IsArkMode()) {
    // CalculateCurrentLevelRewards reads the stage record from the field, so the field has to be
    // filled before the call. A record that is already there is kept.
    if (!_currentArkStageData) {
      StageManager* stage = FindRootManager<StageManager>();
      if (stage == nullptr) {
        RLog::LogError("StageManager를 찾을 수 없습니다");
        co_return;
      }
      _currentArkStageData = stage->CurrentArkStageData();
      if (!_currentArkStageData) {
        RLog::LogError("StageManager에서도 아크 스테이지 데이터를 찾을 수 없습니다");
        co_return;
      }
    }
    // The level passed is irrelevant here: the Ark branch of the calculation returns before it
    // looks at it.
    engine::Task<RewardList> calculation = CalculateCurrentLevelRewards(0);
    rewards = co_await calculation;
  } else {
    const LevelManager* level = FindRootManager<LevelManager>();
    if (level == nullptr) {
      RLog::LogError("LevelManager를 찾을 수 없습니다");
      co_return;
    }
    const int32_t currentLevel = level->CurrentLevel;
    if (!_currentStageData) {
      StageManager* stage = FindRootManager<StageManager>();
      if (stage == nullptr) {
        RLog::LogError("StageManager를 찾을 수 없습니다");
        co_return;
      }
      _currentStageData = stage->CurrentStageData;
      if (!_currentStageData) {
        RLog::LogError("StageManager에서도 스테이지 데이터를 찾을 수 없습니다");
        co_return;
      }
    }
    engine::Task<RewardList> calculation = CalculateCurrentLevelRewards(currentLevel);
    rewards = co_await calculation;
  }
  // Throws OperationCanceled when the screen went away during the calculation;
  // LoadProgressTabAsync catches it.
  token.ThrowIfCancellationRequested();
  if (IsDestroyed()) co_return;
  for (const auto& [type, amount] : rewards)
    if (amount > 0) CreateRewardItemDisplay(type, amount);
}

// The order of the result is the order on screen. With gains of EXP 10, Gold 20, kit 0 and
// VordanUncommon 1, level 1 gives EXP 10, Gold 20, VordanUncommon 1, and level 0 gives an empty
// list.
engine::Task<PauseUI::RewardList> PauseUI::CalculateCurrentLevelRewards(int32_t currentLevel) {
  RewardList result;
  if (IsArkMode()) {
    if (!_currentArkStageData) {
      RLog::LogError("[PauseUI] 아크 스테이지 데이터가 null입니다");
      co_return result;
    }
    // If both Ark rewards name the same currency they merge into one entry, for example 100 and 50
    // into 150.
    AddRewardIfPositive(result, _currentArkStageData->rewardType1, _currentArkStageData->rewardAmount1);
    AddRewardIfPositive(result, _currentArkStageData->rewardType2, _currentArkStageData->rewardAmount2);
    co_return result;
  }
  if (!_currentStageData) {
    RLog::LogError("[PauseUI] 일반 스테이지 데이터가 null입니다");
    co_return result;
  }
  if (currentLevel <= 0) co_return result;
  // Kept by value: the stage record may be replaced while the extras load.
  const std::shared_ptr<StageDataSO> stageData = _currentStageData;
  // The gains are copied into locals because the extras are added on top of them; the shared stage
  // record must stay as it is.
  int32_t exp = stageData->minExpGain;
  int32_t gold = stageData->minGoldGain;
  int32_t kit = stageData->minKitGain;
  int32_t vordanUncommon = stageData->minVordanUncommonGain;
  // Without a StageManager the base gains are still shown, just without extras.
  StageManager* stage = FindRootManager<StageManager>();
  if (currentLevel >= 2 && stage != nullptr) {
    engine::Task<StageManager::RewardMap> load =
        stage->GetAllExtraRewardsForLevelForDisplayAsync(stageData->stageID, currentLevel, false);
    const StageManager::RewardMap extras = co_await load;
    // Extras in one of the four base currencies raise the local totals, while other currencies
    // enter the result at once and so stand ahead of the base ones. At level 3 with a base Gold of
    // 100, extras of Gold 40 and 2 of another currency give that currency first with 2, and Gold
    // later with 140.
    for (const auto& [type, amount] : extras) {
      switch (type) {
        case ECurrencyType::Gold: engine::AddSaturated(gold, amount); break;
        case ECurrencyType::RandomKit: engine::AddSaturated(kit, amount); break;
        case ECurrencyType::EXP: engine::AddSaturated(exp, amount); break;
        case ECurrencyType::VordanUncommon: engine::AddSaturated(vordanUncommon, amount); break;
        default:
          if (amount >= 1) AddReward(result, type, amount);
          break;
      }
    }
  }
  AddRewardIfPositive(result, ECurrencyType::EXP, exp);
  AddRewardIfPositive(result, ECurrencyType::Gold, gold);
  AddRewardIfPositive(result, ECurrencyType::RandomKit, kit);
  AddRewardIfPositive(result, ECurrencyType::VordanUncommon, vordanUncommon);
  co_return result;
}

// The rewards follow the session's damage at the moment of the call, so damage dealt later isn't
// reflected until the page is loaded again.
PauseUI::RewardList PauseUI::CalculatePunchKingDamageRewards() {
  RewardList result;
  const PunchKingDungeonManager* punchKing = FindRootManager<PunchKingDungeonManager>();
  if (punchKing == nullptr) {
    RLog::LogError("[PauseUI] PunchKingDungeonManager를 찾을 수 없습니다");
    return result;
  }
  for (const auto& [type, amount] : punchKing->GetRewardsForDamageAsDictionary(punchKing->CurrentSessionDamage()))
    AddReward(result, type, amount);
  return result;
}

// The reward row is looked up by the stage ID selected in SceneManager, which is why both managers
// are needed. A floor without a row gives an empty list and logs nothing.
PauseUI::RewardList PauseUI::CalculateRaceTowerRewards() {
  RewardList result;
  const RaceTowerManager* raceTower = FindManagerQuietly<RaceTowerManager>();
  const SceneManager* scenes = FindManagerQuietly<SceneManager>();
  if (raceTower == nullptr || scenes == nullptr) {
    RLog::LogError("[PauseUI] RaceTowerManager 또는 SceneManager를 찾을 수 없습니다");
    return result;
  }
  const std::shared_ptr<RaceTowerRewardDataData> row = raceTower->GetRewardData(scenes->SelectedStageID);
  if (!row) return result;
  AddRewardIfPositive(result, row->rewardType1, row->rewardAmount1);
  AddRewardIfPositive(result, row->rewardType2, row->rewardAmount2);
  return result;
}

// Does nothing when the template or the container is missing. Items are recorded in _rewardItems
// because CleanupRewardItems destroys only what is listed there.
void PauseUI::CreateRewardItemDisplay(ECurrencyType currencyType, int32_t amount) {
  engine::Transform* content = _rewardScrollContent.Get();
  if (!_itemEntryPrefab || content == nullptr) return;
  engine::GameObject* entry = engine::Object::Instantiate(*_itemEntryPrefab, content);
  auto* item = entry != nullptr ? entry->GetComponent<ItemDisplayComponent>() : nullptr;
  if (item == nullptr) return;
  item->SetupItem(currencyType, amount);
  item->SetShowDetailPopup(true);
  _rewardItems.emplace_back(item);
}

// Falls back to the time since startup when there is no statistics manager. Either value is raised
// to the minimum, so 0.03 s counts as 0.1 s and the rates never divide by zero.
float PauseUI::CalculateCurrentGameTime() const {
  const GameStatisticsManager* statistics = FindManagerQuietly<GameStatisticsManager>();
  const float time =
      statistics != nullptr ? statistics->GetGameElapsedTime() : engine::Time::realtimeSinceStartup();
  return BattleTimeOf(time);
}

// Works on the shared stats objects: CalculateDPS updates each one before its DamagePerSecond is
// copied into the entry. Heroes at 50 and 80, an own minion at 60 and rentals at 10 and 90 come
// out as 80, 60, 50, 90, 10. Null stats are skipped.
std::vector<PauseUI::DamageTableEntry> PauseUI::BuildDamageTable(const UnitStatsMap& units, const MinionStatsMap& minions,
                                                                 const MinionStatsMap& rentals, float gameTime,
                                                                 bool arkMode) {
  std::vector<DamageTableEntry> entries;
  for (const auto& [type, stats] : units) {
    if (!stats) continue;
    stats->CalculateDPS(gameTime);
    entries.push_back({stats->DamagePerSecond, false, false, type, 0, stats, nullptr});
  }
  // The comparison must stay strict for std::stable_sort. Equal rates keep their insertion order,
  // which is ascending key order within a map and heroes ahead of own minions.
  const auto byRate = [](const DamageTableEntry& a, const DamageTableEntry& b) { return a.dps > b.dps; };
  // Ark mode returns before the minion maps are visited, so their rates aren't recalculated
  // either.
  if (arkMode) {
    std::stable_sort(entries.begin(), entries.end(), byRate);
    return entries;
  }
  for (const auto& [id, stats] : minions) {
    if (!stats) continue;
    stats->CalculateDPS(gameTime);
    entries.push_back({stats->DamagePerSecond, true, false, EUnitType::None, id, nullptr, stats});
  }
  std::stable_sort(entries.begin(), entries.end(), byRate);
  // An index is kept instead of an iterator because the push_backs below may reallocate the
  // vector. Only the entries from here on are sorted afterwards, which keeps even the strongest
  // rental below the last own unit.
  const size_t firstRental = entries.size();
  for (const auto& [id, stats] : rentals) {
    if (!stats) continue;
    stats->CalculateDPS(gameTime);
    entries.push_back({stats->DamagePerSecond, true, true, EUnitType::None, id, nullptr, stats});
  }
  std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(firstRental), entries.end(), byRate);
  return entries;
}

void PauseUI::LoadCurrentUnitStats() {
  CleanupUnitStatsDisplays();
  GameStatisticsManager* statistics = FindManagerQuietly<GameStatisticsManager>();
  if (statistics == nullptr) {
    RLog::LogError("GameStatisticsManager를 찾을 수 없습니다");
    return;
  }
  const std::vector<DamageTableEntry> entries =
      BuildDamageTable(statistics->UnitDamageStatsMap(), statistics->MinionDamageStatsMap(),
                       statistics->RentalMinionDamageStatsMap(), CalculateCurrentGameTime(), IsArkMode());
  // Hero and minion rows go under the same container, so they are created strictly in table order
  // to keep the ranking.
  for (const DamageTableEntry& entry : entries) {
    if (entry.isMinion) {
      CreateMinionStatsDisplay(entry.minionId, entry.minionStats, entry.isRental);
    } else {
      CreateUnitStatsDisplay(entry.unitType, entry.unitStats);
    }
  }
}

void PauseUI::CreateUnitStatsDisplay(EUnitType unitType, const std::shared_ptr<UnitDamageStats>& stats) {
  engine::Transform* content = _unitStatsScrollContent.Get();
  if (!_unitStatsPrefab || content == nullptr) return;
  engine::GameObject* row = engine::Object::Instantiate(*_unitStatsPrefab, content);
  auto* display = row != nullptr ? row->GetComponent<UnitStatsDisplayComponent>() : nullptr;
  if (display == nullptr) return;
  CardManager* cards = FindRootManager<CardManager>();
  // A missing CardManager only costs the selection count, which is then shown as 0; the row itself
  // still appears.
  const int32_t selections = cards != nullptr ? cards->GetUnitSelectionCount(unitType) : 0;
  display->SetupUnitStats(unitType, stats, selections, IsArkMode());
  _unitStatsDisplays.emplace_back(display);
}

void PauseUI::CreateMinionStatsDisplay(int32_t minionId, const std::shared_ptr<MinionDamageStats>& stats, bool isRental) {
  // Rows without a template are skipped.
  engine::Transform* content = _unitStatsScrollContent.Get();
  if (!_minionStatsPrefab || content == nullptr) return;
  engine::GameObject* row = engine::Object::Instantiate(*_minionStatsPrefab, content);
  if (row == nullptr) return;
  // Recorded before the component lookup, so that a row without a MinionStatsDisplayComponent is
  // still destroyed by the cleanup.
  _minionStatsDisplays.emplace_back(row);
  if (auto* display = row->GetComponent<MinionStatsDisplayComponent>()) display->Setup(minionId, stats, isRental);
}

void PauseUI::CleanupRewardItems() { DestroyListed(_rewardItems); }

// Hero rows are tracked by component and minion rows by object, hence two lists; both must be
// cleared before the table is rebuilt or old rows would stay among the new ones.
void PauseUI::CleanupUnitStatsDisplays() {
  DestroyListed(_unitStatsDisplays);
  DestroyListed(_minionStatsDisplays);
}

}  // namespace game
